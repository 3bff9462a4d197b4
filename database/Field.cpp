/*
 * Converts a field's current value using the user's format settings.
 */
#include "database/Field.h"

std::string Field::AsString() const {
    return ValueAsString(*value_, UserFormatSettings());
}

double Field::AsFloat() const {
    return ValueAsFloat(*value_, def_->type, UserFormatSettings());
}
