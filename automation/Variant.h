#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/DateTime.h"

class Dispatch;

// An automation variant. Texts are byte strings (valid UTF-8 or Windows-1251); a server that
// stores them converts them by the code-page rule.
class Variant {
public:
    enum class Type { Empty, Int, Short, Bool, Text, Double, Date, Object };

    // Every call of a late-bound client makes its arguments and gets its result as variants,
    // so the common ones are made, read and dropped here, in the caller.
    Variant() = default;
    Variant(std::int32_t value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(bool value) : value_(value) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(double value) : value_(value) {}
    static Variant FromDate(TDateTime value);
    // A handle is copied or moved straight into place: servers give one for every object a
    // client fetches.
    Variant(const std::shared_ptr<Dispatch>& object) {
        if (object) value_.emplace<std::shared_ptr<Dispatch>>(object);
    }
    Variant(std::shared_ptr<Dispatch>&& object) {
        if (object) value_.emplace<std::shared_ptr<Dispatch>>(std::move(object));
    }
    // A text that refers to the caller's bytes instead of copying them: for the arguments of a
    // call, which live as long as the call. A copy or a move of it holds a copy of the text.
    static Variant Borrowing(std::string_view text) { return Variant(BorrowedText{text}); }
    Variant(const Variant& other) : value_(other.value_) { holdText(); }
    Variant(Variant&& other) : value_(std::move(other.value_)) { holdText(); }
    Variant& operator=(const Variant& other) {
        value_ = other.value_;
        holdText();
        return *this;
    }
    Variant& operator=(Variant&& other) {
        value_ = std::move(other.value_);
        holdText();
        return *this;
    }
    ~Variant() = default;

    // The alternatives of value_ stand in the order of Type, a borrowed text last.
    Type type() const {
        const std::size_t index = value_.index();
        return index == BorrowedIndex ? Type::Text : static_cast<Type>(index);
    }
    bool isEmpty() const { return type() == Type::Empty; }

    // Conversions as automation makes them; a value that cannot be converted raises
    // EOleError, a text that is not a number EConvertError (with the user's format settings).
    std::int32_t toInt() const {
        const std::int32_t* held = std::get_if<std::int32_t>(&value_);
        return held ? *held : convertToInt();
    }
    std::int16_t toShort() const;
    bool toBool() const;
    // Empty gives 0.
    double toDouble() const {
        const double* held = std::get_if<double>(&value_);
        return held ? *held : convertToDouble();
    }
    TDateTime toDate() const;
    // Empty gives ""; numbers through FloatToStr, dates through DateTimeToStr.
    std::string toText() const;
    std::shared_ptr<Dispatch> toObject() const;
    // The same, moved out of the variant.
    std::shared_ptr<Dispatch> takeObject() && {
        std::shared_ptr<Dispatch>* held = std::get_if<std::shared_ptr<Dispatch>>(&value_);
        if (!held) RaiseNotObject();
        return std::move(*held);
    }
    // The text held, unconverted; the empty text unless the type is Text.
    std::string_view text() const {
        if (const std::string* held = std::get_if<std::string>(&value_)) return *held;
        if (const BorrowedText* borrowed = std::get_if<BorrowedText>(&value_)) {
            return borrowed->text;
        }
        return {};
    }

    // The stored bool as automation holds it: true is -1.
    static constexpr std::int16_t VariantTrue = -1;

private:
    std::int32_t convertToInt() const;
    double convertToDouble() const;
    [[noreturn]] static void RaiseNotObject();

    struct DateValue {
        TDateTime value;
    };
    struct BorrowedText {
        std::string_view text;
    };
    static constexpr std::size_t BorrowedIndex = 8;

    explicit Variant(BorrowedText text) : value_(text) {}

    // A borrowed text becomes a held one.
    void holdText() {
        if (const BorrowedText* borrowed = std::get_if<BorrowedText>(&value_)) {
            value_.emplace<std::string>(borrowed->text);
        }
    }

    std::variant<std::monostate, std::int32_t, std::int16_t, bool, std::string, double, DateValue,
                 std::shared_ptr<Dispatch>, BorrowedText>
        value_;
    static_assert(
        std::is_same_v<std::variant_alternative_t<BorrowedIndex, decltype(value_)>, BorrowedText>);
};
