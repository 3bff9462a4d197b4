#pragma once

#include <string>

#include "database/FieldValue.h"

// One field of an open query, read at the query's current row. Values come as the user's
// locale settings (UserFormatSettings) make them text and numbers.
class Field {
public:
    Field(const FieldDef& def, const FieldValue& value) : def_(&def), value_(&value) {}

    const std::string& FieldName() const { return def_->name; }
    // Text as UTF-8; a number through FloatToStr; a date in the short date format; empty "".
    std::string AsString() const;
    // A number or date as it is; text through StrToFloat (EConvertError when it is not a
    // number); an empty number or date 0.
    double AsFloat() const;

private:
    const FieldDef* def_;
    const FieldValue* value_;
};
