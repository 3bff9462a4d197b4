/*
 * Turns text into numbers and numbers into text, with the decimal separator taken from the
 * settings passed in. The Try functions do the parsing and answer a bad text with an empty result;
 * StrToFloat and StrToInt wrap them and raise EConvertError instead. In the other direction
 * FloatToStr deals with zero and non-finite values itself, then lays out the digits and exponent
 * that FifteenDigits extracts.
 */
#include "platform/Convert.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/Exception.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& settings) {
    size_t pos = 0;
    size_t end = text.size();
    while (pos < end && text[pos] == ' ')
        ++pos;
    while (end > pos && text[end - 1] == ' ')
        --end;

    // Rebuilt in the C locale's syntax for strtod, after checking the class library's syntax.
    std::string number;
    // With a comma as separator, " -1,5E3 " is rebuilt as "-1.5e3" and gives -1500.
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) number += text[pos++];
    int digits = 0;
    bool separator = false;
    // A second separator, or a dot under comma settings, ends this loop and then fails the check
    // that the whole text was used.
    while (pos < end) {
        char c = text[pos];
        if (isDigit(c)) {
            number += c;
            ++digits;
        } else if (c == settings.DecimalSeparator && !separator) {
            number += '.';
            separator = true;
        } else {
            break;
        }
        ++pos;
    }
    // Digits on one side of the separator are enough: ",5" and "5," pass, "," alone does not.
    if (digits == 0) return std::nullopt;
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        number += 'e';
        ++pos;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) number += text[pos++];
        int exponentDigits = 0;
        while (pos < end && isDigit(text[pos])) {
            number += text[pos++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
    }
    if (pos != end) return std::nullopt;

    // strtod sets errno but does not clear it, hence the reset. Only overflow is refused; a result
    // too small for a double is returned as strtod gives it.
    errno = 0;
    double value = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

double StrToFloat(std::string_view text, const FormatSettings& settings) {
    if (auto value = TryStrToFloat(text, settings)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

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
        // Tested after each digit, so a long text cannot overflow the long long. One above the int
        // maximum still passes, because -2147483648 is valid; without a minus sign it is refused
        // below.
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

SignificantDigits FifteenDigits(double value) {
    // d.dddddddddddddde±x, correctly rounded
    char buffer[32];
    // One digit before the point and 14 after it make fifteen. The value must be finite, as the
    // steps below rely on finding an 'e'. 1234.5 is written as "1.23450000000000e+03", giving
    // digits "12345" and exponent 3.
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    const bool negative = buffer[0] == '-';
    const char* const mantissa = buffer + (negative ? 1 : 0);
    const char* const e = std::find(mantissa, end, 'e');
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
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
    if (value == 0) return "0";

    const auto [negative, significant, exponent] = FifteenDigits(value);
    const std::string_view digits(significant);

    std::string result = negative ? "-" : "";
    // The exponent is the one after rounding, so 999999999999999.9 becomes "1E15". At the small
    // end 0.00001 is still written out, while 0.000001 becomes "1E-6".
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
        // For 0.00123 the exponent is -3, so two zeros go between the separator and "123".
        result.append(size_t(-exponent - 1), '0');
        result.append(digits);
    } else if (int(digits.size()) <= exponent + 1) {
        // A whole number gets back the zeros FifteenDigits stripped: 1200 arrives as "12" with
        // exponent 3 and needs two.
        result.append(digits);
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
    // Compared as unsigned, since bytes of non-ASCII letters can be negative as char and would be
    // trimmed away.
    while (begin < end && static_cast<unsigned char>(text[begin]) < 33)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) < 33)
        --end;
    return std::string(text.substr(begin, end - begin));
}
