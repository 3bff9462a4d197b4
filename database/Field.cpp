#include "database/Field.h"

bool Field::IsNull() const {
    return std::holds_alternative<std::monostate>(*value_);
}

std::string Field::AsString() const {
    return ValueAsString(*value_, UserFormatSettings());
}

double Field::AsFloat() const {
    return ValueAsFloat(*value_, def_->type, UserFormatSettings());
}
