#pragma once

#include <string>
#include <variant>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

// What a field of a table holds, as the layer presents it: text, a number or a date. The type
// decides what an empty value reads as.
enum class FieldType { Text, Number, Date };

struct FieldDef {
    std::string name;  // UTF-8
    FieldType type = FieldType::Text;
};

struct DateValue {
    TDateTime value;
};

// One value of one row: empty (std::monostate), text (UTF-8), a number or a date.
using FieldValue = std::variant<std::monostate, std::string, double, DateValue>;

// A number read from a file; empty when it is not finite, so no infinity or NaN flows on.
FieldValue NumberValue(double number);
// A date read from a file; empty when it lies outside the years 1 to 9999.
FieldValue DateFieldValue(TDateTime date);

// The value as text: text as it is, a number through FloatToStr, a date in the short date format
// without its time, an empty value as "".
std::string ValueAsString(const FieldValue& value, const FormatSettings& settings);
// The value as a number: a number or date as it is, text through StrToFloat (EConvertError when
// it is not a number), an empty number or date as 0 and an empty text as the text "".
double ValueAsFloat(const FieldValue& value, FieldType type, const FormatSettings& settings);
