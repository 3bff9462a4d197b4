/*
 * Converts between byte-string text and numbers, and strips blanks from the ends of a text. The
 * parsers come in pairs: the optional-returning one does the work and reports bad input as an
 * empty optional, and the other turns that into an EConvertError quoting the text. Formatting a
 * double first reduces it to at most fifteen significant digits and a power of ten, then places
 * the separator from the caller's settings. Nothing is kept between calls.
 */
#include "platform/Convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Exception.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Takes spaces at both ends, one sign, digits with at most one separator, and an exponent. With
// ',' as separator, " -1,50e2 " is rebuilt as "1.50e2" and gives -150.
std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& settings) {
    size_t pos = 0;
    size_t end = text.size();
    while (pos < end && text[pos] == ' ')
        ++pos;
    while (end > pos && text[end - 1] == ' ')
        --end;

    // Rebuilt in the syntax std::from_chars reads, which no locale changes, after checking the
    // class library's syntax. The power of ten of the first significant digit is followed too:
    // it tells a number too large for a double from one too small.
    std::string number;
    bool negative = false;
    // The sign stays out of `number`, because std::from_chars refuses a leading '+'; it is applied
    // on return.
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    int digits = 0;
    bool separator = false;
    bool significant = false;
    long long magnitude = 0;
    while (pos < end) {
        char c = text[pos];
        if (isDigit(c)) {
            number += c;
            ++digits;
            // "250" ends with magnitude 2; "0,05" goes to -1 at the zero after the separator and
            // to -2 at the 5.
            if (!significant && c != '0') {
                significant = true;
                if (separator) --magnitude;
            } else if (!significant && separator) {
                --magnitude;  // a zero between the separator and the first significant digit
            } else if (significant && !separator) {
                ++magnitude;  // a whole digit after the first significant one
            }
        } else if (c == settings.DecimalSeparator && !separator) {
            number += '.';
            separator = true;
        } else {
            break;
        }
        ++pos;
    }
    // Refuses an empty text, a lone sign or a lone separator, while "5," and ",5" pass.
    if (digits == 0) return std::nullopt;
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        number += 'e';
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            number += text[pos++];
        }
        long long exponent = 0;
        int exponentDigits = 0;
        while (pos < end && isDigit(text[pos])) {
            // The cap keeps a very long exponent from overflowing `exponent`; `number` still
            // receives every digit.
            exponent = std::min(exponent * 10 + (text[pos] - '0'), 1'000'000'000LL);
            number += text[pos++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
        magnitude += negativeExponent ? -exponent : exponent;
    }
    if (pos != end) return std::nullopt;

    double value = 0;
    const std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), value);
    // std::from_chars leaves `value` untouched here and does not tell which way the range was
    // missed, so `magnitude` decides: "1e400" fails, "1e-400" gives 0.
    if (read.ec == std::errc::result_out_of_range) {
        // Too large fails; too small is zero, as the C library's strtod has it.
        if (magnitude >= 0) return std::nullopt;
        value = 0;
    }
    return negative ? -value : value;
}

double StrToFloat(std::string_view text, const FormatSettings& settings) {
    if (auto value = TryStrToFloat(text, settings)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Only leading spaces are skipped; a trailing one fails as a non-digit.
std::optional<int> TryStrToInt(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos == text.size()) return std::nullopt;
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos])) return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        // One above the maximum is let through so that the lowest int can still be negated;
        // without a minus the check after the loop refuses it. Testing at each digit also keeps
        // `value` from overflowing.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

int StrToInt(std::string_view text) {
    if (auto value = TryStrToInt(text)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

// Needs a finite value, since the text of an infinity or NaN has no exponent to find. 1234.5 gives
// digits "12345" and exponent 3.
SignificantDigits FifteenDigits(double value) {
    // d.dddddddddddddde±x, correctly rounded
    char buffer[32];
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const bool negative = buffer[0] == '-';
    const char* const mantissa = buffer + (negative ? 1 : 0);
    const char* const e = std::find(mantissa, end, 'e');
    int exponent = 0;
    // std::from_chars reads a '-' but not a '+', so the plus is stepped over.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    std::string digits(1, mantissa[0]);
    digits.append(mantissa + 2, e);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return {negative, std::move(digits), exponent};
}

std::string FloatToStr(double value, const FormatSettings& settings) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Also catches negative zero, which would otherwise come out as "-0".
    if (value == 0) return "0";

    const auto [negative, significant, exponent] = FifteenDigits(value);
    const std::string_view digits(significant);

    std::string result = negative ? "-" : "";
    // 1e15 becomes "1E15", while 0.00001, with exponent -5, is still written out in full.
    if (exponent >= 15 || exponent < -5) {
        result.append(digits.substr(0, 1));
        if (digits.size() > 1) {
            result.push_back(settings.DecimalSeparator);
            result.append(digits.substr(1));
        }
        result.push_back('E');
        result.append(std::to_string(exponent));
    } else if (exponent < 0) {
        result.push_back('0');
        result.push_back(settings.DecimalSeparator);
        // 0.05 has exponent -2, hence one zero between the separator and the 5.
        result.append(size_t(-exponent - 1), '0');
        result.append(digits);
    } else if (int(digits.size()) <= exponent + 1) {
        result.append(digits);
        // 1200 has digits "12" and exponent 3, so two zeros restore its size.
        result.append(size_t(exponent + 1) - digits.size(), '0');
    } else {
        result.append(digits.substr(0, size_t(exponent + 1)));
        result.push_back(settings.DecimalSeparator);
        result.append(digits.substr(size_t(exponent + 1)));
    }
    return result;
}

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    // The cast matters where char is signed: bytes from 128 up would be negative and Cyrillic
    // letters would be trimmed.
    while (begin < end && static_cast<unsigned char>(text[begin]) < 33)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) < 33)
        --end;
    return std::string(text.substr(begin, end - begin));
}
