#include "spreadsheet/model/NumberFormatText.h"

#include <cctype>
#include <cmath>
#include <regex>
#include <utility>

#include "platform/Convert.h"

namespace sheet {

namespace {

// The first section of a format code without its bracketed parts (colours, conditions, locales).
std::string FirstSection(std::string_view code) {
    std::string section;
    bool inBrackets = false;
    for (char c : code.substr(0, code.find(';'))) {
        if (c == '[')
            inBrackets = true;
        else if (c == ']')
            inBrackets = false;
        else if (!inBrackets)
            section += c;
    }
    return section;
}

// The digits before the decimal point in groups of three.
std::string Grouped(const std::string& digits, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

// A number's digits before and after the decimal point, rounded to `decimals` places half away
// from zero on its 15 significant digits, so that 1.005 shows as 1.01 and 2.5 as 3.
std::pair<std::string, std::string> Rounded(double number, int decimals) {
    SignificantDigits significant = FifteenDigits(number);
    std::string digits = std::move(significant.digits);
    int point = significant.exponent + 1;  // digits before the point
    if (point < 1) {
        digits.insert(0, std::size_t(1 - point), '0');
        point = 1;
    }
    const std::size_t keep = std::size_t(point + decimals);
    if (digits.size() < keep + 1) digits.resize(keep + 1, '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    for (std::size_t i = keep; up && i-- > 0;) {
        if (digits[i] < '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++point;
        }
    }
    std::string whole = digits.substr(0, std::size_t(point));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    return {whole, digits.substr(std::size_t(point))};
}

// A number of days as an elapsed time: "[h]:mm:ss" shows 10.632 as 255:10:10, the first unit
// counting on past its day, hour or minute, with the fraction of a second its code asks for.
std::optional<std::string> ElapsedText(double days, std::string_view code,
                                       const FormatSettings& settings) {
    static const std::regex pattern(R"(\[(h+|m+|s+)\](?::(m+))?(?::(s+))?(?:\.(0+))?)",
                                    std::regex::icase);
    const std::string section(code.substr(0, code.find(';')));
    std::smatch parts;
    if (!std::regex_match(section, parts, pattern)) return std::nullopt;
    const char first = char(std::tolower(static_cast<unsigned char>(parts[1].str()[0])));
    const bool minutes = first != 's' && (first == 'm' || parts[2].matched);
    const bool seconds = first == 's' || parts[3].matched;
    const int decimals = seconds ? int(parts[4].length()) : 0;
    // The smallest unit shown, rounded to.
    const double unit = seconds ? std::pow(10.0, -decimals) : minutes ? 60 : 3600;
    const double total = std::round(std::fabs(days) * 86400 / unit) * unit;
    const auto wholeSeconds = static_cast<long long>(std::floor(total + 1e-9));
    auto padded = [](long long value, std::size_t width) {
        std::string digits = std::to_string(value);
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        return digits;
    };
    std::string text = days < 0 && total > 0 ? "-" : "";
    const std::size_t width = std::size_t(parts[1].length());
    if (first == 'h') {
        text += padded(wholeSeconds / 3600, width);
        if (minutes) text += ":" + padded(wholeSeconds / 60 % 60, 2);
    } else if (first == 'm') {
        text += padded(wholeSeconds / 60, width);
    } else {
        text += padded(wholeSeconds, width);
    }
    if (seconds && first != 's') text += ":" + padded(wholeSeconds % 60, 2);
    if (decimals > 0) {
        const auto fraction = static_cast<long long>(
            std::llround((total - double(wholeSeconds)) * std::pow(10.0, decimals)));
        text += settings.DecimalSeparator + padded(fraction, std::size_t(decimals));
    }
    return text;
}

}  // namespace

std::optional<std::string> NumberFormatText(double number, std::string_view code,
                                            const FormatSettings& settings) {
    if (!std::isfinite(number)) return std::nullopt;
    if (auto elapsed = ElapsedText(number, code, settings)) return elapsed;
    static const std::regex pattern(R"((0|#,##0)(?:\.(0+))?(%?))");
    const std::string section = FirstSection(code);
    std::smatch parts;
    if (!std::isfinite(number) || !std::regex_match(section, parts, pattern)) return std::nullopt;
    const bool grouped = parts[1].length() > 1;
    const int decimals = int(parts[2].length());
    const bool percent = parts[3].length() > 0;
    if (percent) number *= 100;

    const auto [whole, fraction] = Rounded(std::fabs(number), decimals);
    std::string text = grouped ? Grouped(whole, settings.ThousandSeparator) : whole;
    if (decimals > 0) text += settings.DecimalSeparator + fraction;
    if (percent) text += '%';
    // A number that rounds to nothing shows without its sign.
    if (number < 0 && (whole + fraction).find_first_not_of('0') != std::string::npos)
        text.insert(0, 1, '-');
    return text;
}

}  // namespace sheet
