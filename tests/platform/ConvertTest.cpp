/*
 * Checks the conversions between text and numbers, and the trimming of text. Parsing is tested
 * both through the Try functions, which give an empty optional for a refused text, and through the
 * throwing ones, whose EConvertError quotes that text. Float conversions get their format settings
 * as an argument, so the results do not hang on the user's locale.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Convert.h"
#include "platform/Exception.h"

namespace {

const FormatSettings kComma{',', "dd.MM.yyyy"};
const FormatSettings kPoint{'.', "M/d/yy"};

// One text is parsed under both settings, so a row also shows that the other locale's separator is
// refused.
struct FloatCase {
    const char* text;
    std::optional<double> comma;  // result with a decimal comma, nothing when refused
    std::optional<double> point;  // result with a decimal point
};

// Spaces around the number are skipped, but a tab is not. Digits may be missing on one side of the
// separator (",5" and "5,") but not on both. 1e400 does not fit a double and is refused, not
// turned into an infinity.
const FloatCase kFloatCases[] = {
    {"20000", 20000, 20000},
    {"0,6", 0.6, std::nullopt},
    {"0.6", std::nullopt, 0.6},
    {"  1,5  ", 1.5, std::nullopt},
    {"+2", 2, 2},
    {"-3,25", -3.25, std::nullopt},
    {",5", 0.5, std::nullopt},
    {"5,", 5, std::nullopt},
    {"1E3", 1000, 1000},
    {"1,5e-2", 0.015, std::nullopt},
    {"2e+2", 200, 200},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {",", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"1,2,3", std::nullopt, std::nullopt},
    {"1 000", std::nullopt, std::nullopt},
    {"1e", std::nullopt, std::nullopt},
    {"1e+", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"1e400", std::nullopt, std::nullopt},
    {"\t1", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
};

TEST(StrToFloat, AcceptsTheClassLibrarySyntaxForBothSeparators) {
    for (const auto& c : kFloatCases) {
        SCOPED_TRACE(c.text);
        // Comparing optionals checks refusal and value at once, since an empty one equals only
        // another empty one.
        EXPECT_EQ(TryStrToFloat(c.text, kComma), c.comma);
        EXPECT_EQ(TryStrToFloat(c.text, kPoint), c.point);
    }
}

TEST(StrToFloat, RefusalNamesTheTextAsGiven) {
    try {
        // The leading space would be skipped in parsing, yet the message must quote it; the text
        // is refused for its point.
        StrToFloat(" 0.6", kComma);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "' 0.6' is not a valid floating point value");
    }
    EXPECT_THROW(StrToFloat("", kComma), EConvertError);
}

TEST(StrToInt, AcceptsWholeNumbersOnly) {
    // Leading spaces are accepted but a trailing one is not, unlike in StrToFloat. The lowest int
    // is written as a subtraction because 2147483648 does not fit an int before the minus is
    // applied.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"3", 3},
        {"  42", 42},
        {"-7", -7},
        {"+8", 8},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"3 ", std::nullopt},
        {"3.0", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TryStrToInt(text), expected);
    }
    try {
        StrToInt("abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

TEST(FloatToStr, WritesUpToFifteenDigitsWithTheLocaleSeparator) {
    // Numbers of up to fifteen whole digits are written plainly, and 1e15, which has sixteen,
    // takes an exponent. On the small side 0.00001 is still plain and 0.000001 becomes 1E-6.
    const std::pair<double, const char*> cases[] = {
        {12345, "12345"},     {12.5, "12,5"},
        {-0.25, "-0,25"},     {0, "0"},
        {0.1, "0,1"},         {1.0 / 3, "0,333333333333333"},
        {100, "100"},         {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},       {0.0001, "0,0001"},
        {0.00001, "0,00001"}, {0.000001, "1E-6"},
        {1.5e-7, "1,5E-7"},   {2.675, "2,675"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(FloatToStr(value, kComma), expected);
    }
    EXPECT_EQ(FloatToStr(12.5, kPoint), "12.5");
}

TEST(FloatToStr, RoundsAtTheFifteenthDigitCarryingIntoTheNextPowerOfTen) {
    // 0.1 + 0.2 is slightly above 0.3; at fifteen digits the excess is gone and the trailing zeros
    // are dropped. In -99999.99999999999 the rounding carries through all the nines, giving one
    // more whole digit: -100000.
    const std::pair<double, const char*> cases[] = {
        {0.1 + 0.2, "0,3"},
        {1234567890123456.0, "1,23456789012346E15"},
        {9.9999999999999999e-6, "0,00001"},
        {-99999.99999999999, "-100000"},
        {1.7976931348623157e308, "1,79769313486232E308"},
        {5e-324, "4,94065645841247E-324"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(FloatToStr(value, kComma), expected);
    }
}

TEST(Trim, RemovesBytesBelow33AtBothEndsOnly) {
    EXPECT_EQ(Trim(" \t\r\n a b \x01\x1f"), "a b");
    EXPECT_EQ(Trim("\n\n"), "");
    // Where char is signed these bytes are negative, so a plain signed comparison with 33 would
    // strip them.
    EXPECT_EQ(Trim("\xcf\xf0"), "\xcf\xf0");  // bytes above 127 stay
}

}  // namespace
