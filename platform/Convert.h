#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/FormatSettings.h"

// Text to number with the class library's syntax: blanks around, an optional sign, digits with
// at most one decimal separator (the settings'), an optional exponent; no thousands separators.
// Raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(std::string_view text, const FormatSettings& settings);
std::optional<double> TryStrToFloat(std::string_view text, const FormatSettings& settings);

// Whole numbers: leading blanks, an optional sign, digits, nothing after them; 32-bit range.
// Raises EConvertError "'%s' is not a valid integer value".
int StrToInt(std::string_view text);
std::optional<int> TryStrToInt(std::string_view text);

// A finite double rounded to 15 significant digits: its sign, those digits without trailing
// zeros ("12345" for -1.2345e-7, "0" for zero) and the power of ten of the first digit (-7).
struct SignificantDigits {
    bool negative;
    std::string digits;
    int exponent;
};
SignificantDigits FifteenDigits(double value);

// A double as the class library writes it: up to 15 significant digits, the settings' decimal
// separator, no thousands separators, scientific notation only for very large or small values.
std::string FloatToStr(double value, const FormatSettings& settings);

// Removes every leading and trailing byte with a code below 33.
std::string Trim(std::string_view text);
