/*
 * Builds field values that are finite and within range, and converts them to text or numbers. The
 * conversions try the variant's alternatives in turn; what falls through is the empty value.
 */
#include "database/FieldValue.h"

#include <cmath>

#include "platform/Convert.h"

namespace {

// 1 January 1 and 31 December 9999 as date values.
constexpr double kFirstDate = -693593.0;
// This bound is exclusive, so a time on the last day, such as 2958465.75, still passes.
constexpr double kLastDate = 2958466.0;

}  // namespace

FieldValue NumberValue(double number) {
    if (!std::isfinite(number)) return {};
    return number;
}

FieldValue DateFieldValue(TDateTime date) {
    // Written as a negated range so that NaN, which fails both comparisons, becomes empty too.
    if (!(date >= kFirstDate && date < kLastDate)) return {};
    return DateValue{date};
}

std::string ValueAsString(const FieldValue& value, const FormatSettings& settings) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<double>(&value)) return FloatToStr(*number, settings);
    if (const auto* date = std::get_if<DateValue>(&value)) return DateToStr(date->value, settings);
    return {};
}

double ValueAsFloat(const FieldValue& value, FieldType type, const FormatSettings& settings) {
    if (const auto* text = std::get_if<std::string>(&value)) return StrToFloat(*text, settings);
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* date = std::get_if<DateValue>(&value)) return date->value;
    if (type == FieldType::Text) return StrToFloat("", settings);
    return 0;
}
