/*
 * Checks how a FieldValue becomes text and a number under Russian and English settings, and which
 * doubles are accepted as numbers or dates. One table of cases drives both conversions, so a
 * value's text and number are judged under the same settings. The other test feeds NumberValue and
 * DateFieldValue directly and expects the empty value, std::monostate, for input they do not
 * accept.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "database/FieldValue.h"
#include "platform/Exception.h"

namespace {

FormatSettings English() {
    FormatSettings settings;
    settings.DecimalSeparator = '.';
    settings.ShortDateFormat = "MM/dd/yyyy";
    return settings;
}

// The type stands beside the value because an empty value carries no kind of its own:
// std::monostate converts to 0 as a Number or a Date, but raises as Text.
struct ValueCase {
    const char* title;
    FieldValue value;
    FieldType type;
    const FormatSettings settings;
    std::string text;
    std::optional<double> number;  // nothing: AsFloat raises EConvertError
};

const ValueCase kCases[] = {
    {"text", std::string("Молоко"), FieldType::Text, FormatSettings::Russian(), "Молоко", {}},
    {"numeric text, Russian", std::string("12,5"), FieldType::Text, FormatSettings::Russian(),
     "12,5", 12.5},
    {"numeric text with a full stop, Russian",
     std::string("12.5"),
     FieldType::Text,
     FormatSettings::Russian(),
     "12.5",
     {}},
    {"numeric text, English", std::string("12.5"), FieldType::Text, English(), "12.5", 12.5},
    {"number, Russian", 12.5, FieldType::Number, FormatSettings::Russian(), "12,5", 12.5},
    {"number, English", 12.5, FieldType::Number, English(), "12.5", 12.5},
    {"whole number", 12345.0, FieldType::Number, FormatSettings::Russian(), "12345", 12345},
    {"negative number", -0.25, FieldType::Number, FormatSettings::Russian(), "-0,25", -0.25},
    {"date without its time", DateValue{EncodeDate(2024, 1, 5) + 0.75}, FieldType::Date,
     FormatSettings::Russian(), "05.01.2024", EncodeDate(2024, 1, 5) + 0.75},
    {"date, English", DateValue{EncodeDate(2024, 1, 5)}, FieldType::Date, English(), "01/05/2024",
     EncodeDate(2024, 1, 5)},
    {"empty number", std::monostate(), FieldType::Number, FormatSettings::Russian(), "", 0},
    {"empty date", std::monostate(), FieldType::Date, FormatSettings::Russian(), "", 0},
    {"empty text", std::monostate(), FieldType::Text, FormatSettings::Russian(), "", {}},
    {"text of blanks", std::string("  "), FieldType::Text, FormatSettings::Russian(), "  ", {}},
};

TEST(FieldValue, TextAndNumber) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ValueAsString(c.value, c.settings), c.text);
        // This asks whether a number is expected at all, not whether it is non-zero: the empty
        // number and empty date expect 0 and still take this branch.
        if (c.number) {
            EXPECT_DOUBLE_EQ(ValueAsFloat(c.value, c.type, c.settings), *c.number);
        } else {
            EXPECT_THROW(ValueAsFloat(c.value, c.type, c.settings), EConvertError);
        }
    }
}

TEST(FieldValue, NumbersAndDatesOutsideTheirRangeAreEmpty) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        NumberValue(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        NumberValue(std::numeric_limits<double>::infinity())));
    EXPECT_EQ(std::get<double>(NumberValue(-3.5)), -3.5);

    EXPECT_TRUE(std::holds_alternative<DateValue>(DateFieldValue(EncodeDate(1, 1, 1))));
    // Noon of the last day still counts and the next midnight does not, so the upper limit falls
    // after 31 December 9999, not at its start.
    EXPECT_TRUE(std::holds_alternative<DateValue>(DateFieldValue(EncodeDate(9999, 12, 31) + 0.5)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(DateFieldValue(EncodeDate(1, 1, 1) - 1)));
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(DateFieldValue(EncodeDate(9999, 12, 31) + 1)));
    // Finite, yet far beyond what an integer day count can hold, so the range has to be judged on
    // the double before any conversion.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(DateFieldValue(1e300)));
}

}  // namespace
