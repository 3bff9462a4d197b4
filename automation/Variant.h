#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/DateTime.h"

class Dispatch;

// An automation variant. Texts are byte strings (valid UTF-8 or Windows-1251); a server that
// stores them converts them by the code-page rule.
class Variant {
public:
    enum class Type { Empty, Int, Short, Bool, Text, Double, Date, Object };

    Variant() = default;
    Variant(std::int32_t value);
    Variant(std::int16_t value);
    Variant(bool value);
    Variant(const char* value);
    Variant(std::string value);
    Variant(double value);
    static Variant FromDate(TDateTime value);
    Variant(std::shared_ptr<Dispatch> object);

    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }

    // Conversions as automation makes them; a value that cannot be converted raises
    // EOleError, a text that is not a number EConvertError (with the user's format settings).
    std::int32_t toInt() const;
    std::int16_t toShort() const;
    bool toBool() const;
    double toDouble() const;  // empty gives 0
    TDateTime toDate() const;
    // Empty gives ""; numbers through FloatToStr, dates through DateTimeToStr.
    std::string toText() const;
    std::shared_ptr<Dispatch> toObject() const;
    // The same, moved out of the variant.
    std::shared_ptr<Dispatch> takeObject() &&;
    // The text held, unconverted; the empty text unless the type is Text.
    std::string_view text() const;

    // The stored bool as automation holds it: true is -1.
    static constexpr std::int16_t VariantTrue = -1;

private:
    struct DateValue {
        TDateTime value;
    };
    std::variant<std::monostate, std::int32_t, std::int16_t, bool, std::string, double, DateValue,
                 std::shared_ptr<Dispatch>>
        value_;
};
