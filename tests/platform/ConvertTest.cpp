/*
 * Checks the conversions between texts and numbers, and Trim, against tables of texts and results.
 * The floating-point tables sit in two functions of their own, because they run twice: once in the
 * locale the process has, and once with the C library switched to a decimal comma, where the
 * results must not change.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/Convert.h"
#include "platform/Exception.h"

namespace {

const FormatSettings kComma{',', "dd.MM.yyyy"};
const FormatSettings kPoint{'.', "M/d/yy"};

struct FloatCase {
    const char* text;
    std::optional<double> comma;  // result with a decimal comma, nothing when refused
    std::optional<double> point;  // result with a decimal point
};

// Spaces around the number are skipped, a tab is not. Digits may be missing on one side of the
// separator but not on both, and an exponent needs digits. The range is judged by the value and
// not by the exponent: "0,1e309" is 1e308 and accepted, "10e308" is too large and refused. A value
// too small for a double gives 0 and no refusal.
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
    {"10e308", std::nullopt, std::nullopt},
    {"1e-310", 1e-310, 1e-310},
    {"1e-400", 0, 0},
    {"-1e-400", 0, 0},
    {"0,00001e-320", 0, std::nullopt},
    {"0,1e309", 1e308, std::nullopt},
    {"\t1", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
};

void ExpectFloatCases() {
    for (const auto& c : kFloatCases) {
        SCOPED_TRACE(c.text);
        // Compared exactly, except that 0 and -0 are equal, so "-1e-400" may give either.
        EXPECT_EQ(TryStrToFloat(c.text, kComma), c.comma);
        EXPECT_EQ(TryStrToFloat(c.text, kPoint), c.point);
    }
    // Whole digits count towards the size: 1 and 320 zeros times 10^-10 is still too large.
    EXPECT_EQ(TryStrToFloat("1" + std::string(320, '0') + "e-10", kComma), std::nullopt);
    // The 1 stands at decimal place 321, so the value is 1e-321 * 1e300 = 1e-21: the zeros must
    // not be taken for an underflow before the exponent is applied.
    EXPECT_EQ(TryStrToFloat("0," + std::string(320, '0') + "1e300", kComma), 1e-21);
    EXPECT_EQ(TryStrToFloat("0," + std::string(320, '0') + "1e-10", kComma), 0);
}

TEST(StrToFloat, AcceptsTheClassLibrarySyntaxForBothSeparators) {
    ExpectFloatCases();
}

TEST(StrToFloat, RefusalNamesTheTextAsGiven) {
    try {
        // The leading space is legal; the point is what is refused, and the message must quote the
        // text untrimmed.
        StrToFloat(" 0.6", kComma);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "' 0.6' is not a valid floating point value");
    }
    EXPECT_THROW(StrToFloat("", kComma), EConvertError);
}

TEST(StrToInt, AcceptsWholeNumbersOnly) {
    // Spaces are accepted before the number but not after it, unlike for floating-point texts. The
    // lowest int is written as a subtraction because 2147483648 alone does not fit an int.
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

// Plain notation reaches up to 15 whole digits and down to 0,00001; 1e15 and 0.000001 already get
// an exponent, written without a plus sign or leading zeros.
const std::pair<double, const char*> kFloatToStrCases[] = {
    {12345, "12345"},
    {12.5, "12,5"},
    {-0.25, "-0,25"},
    {0, "0"},
    {0.1, "0,1"},
    {1.0 / 3, "0,333333333333333"},
    {100, "100"},
    {123456789012345.0, "123456789012345"},
    {1e15, "1E15"},
    {0.0001, "0,0001"},
    {0.00001, "0,00001"},
    {0.000001, "1E-6"},
    {1.5e-7, "1,5E-7"},
    {2.675, "2,675"},
    // Rounded at the fifteenth digit, carrying into the next power of ten.
    {0.1 + 0.2, "0,3"},
    {1234567890123456.0, "1,23456789012346E15"},
    {9.9999999999999999e-6, "0,00001"},
    {-99999.99999999999, "-100000"},
    {1.7976931348623157e308, "1,79769313486232E308"},
    {5e-324, "4,94065645841247E-324"},
};

void ExpectFloatToStrCases() {
    for (const auto& [value, expected] : kFloatToStrCases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(FloatToStr(value, kComma), expected);
    }
    EXPECT_EQ(FloatToStr(12.5, kPoint), "12.5");
}

TEST(FloatToStr, WritesUpToFifteenDigitsWithTheLocaleSeparatorRoundingAtTheFifteenth) {
    ExpectFloatToStrCases();
}

// The C library's numbers in a locale with a decimal comma, as a Russian session has them before
// the program puts them back to "C": the conversions give the same results under it.
TEST(Conversions, DoNotFollowTheCLibrarysNumericLocale) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), nullptr)
        << "the locale ru_RU.UTF-8 is not compiled on this machine: add it to /etc/locale.gen and "
           "run locale-gen (scripts/setup does)";
    // Proves that the locale took effect; otherwise the tables would pass without testing
    // anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    EXPECT_STREQ(probe, "0,5") << "the C library's numbers are not Russian: this checks nothing";
    ExpectFloatCases();
    ExpectFloatToStrCases();
    EXPECT_EQ(TryStrToInt("-2147483648"), -2147483647 - 1);
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks since the switch are non-fatal and do not leave the test before this line.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(Trim, RemovesBytesBelow33AtBothEndsOnly) {
    EXPECT_EQ(Trim(" \t\r\n a b \x01\x1f"), "a b");
    EXPECT_EQ(Trim("\n\n"), "");
    // Where char is signed these bytes are negative, so a signed comparison with 33 would cut them
    // off.
    EXPECT_EQ(Trim("\xcf\xf0"), "\xcf\xf0");  // bytes above 127 stay
}

}  // namespace
