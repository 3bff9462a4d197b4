#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "automation/Handle.h"
#include "platform/DateTime.h"

class Dispatch;

// An automation variant. Texts are byte strings (valid UTF-8 or Windows-1251); a server that
// stores them converts them by the code-page rule.
class Variant {
public:
    enum class Type { Empty, Int, Short, Bool, Text, Double, Date, Object };

    // Every call of a late-bound client makes its arguments and gets its result as variants,
    // so the common ones are made, read and dropped here, in the caller: a tag and the value,
    // with a text's or an object's destructor run only for those.
    Variant() {}
    Variant(std::int32_t value) : kind_(Kind::Int) { int_ = value; }
    Variant(std::int16_t value) : kind_(Kind::Short) { short_ = value; }
    Variant(bool value) : kind_(Kind::Bool) { bool_ = value; }
    Variant(const char* value) : Variant(std::string(value)) {}
    Variant(std::string value) : kind_(Kind::Text) { new (&text_) std::string(std::move(value)); }
    Variant(double value) : kind_(Kind::Double) { double_ = value; }
    static Variant FromDate(TDateTime value);
    // A handle is copied or moved straight into place: servers give one for every object a
    // client fetches.
    Variant(const Handle<Dispatch>& object) {
        if (object) holdObject(Handle<Dispatch>(object));
    }
    Variant(Handle<Dispatch>&& object) {
        if (object) holdObject(std::move(object));
    }
    // A text that refers to the caller's bytes instead of copying them: for the arguments of a
    // call, which live as long as the call. A copy or a move of it holds a copy of the text.
    static Variant Borrowing(std::string_view text) {
        Variant result;
        result.kind_ = Kind::Borrowed;
        result.borrowed_ = text;
        return result;
    }
    Variant(const Variant& other) { copyFrom(other); }
    Variant(Variant&& other) { moveFrom(std::move(other)); }
    Variant& operator=(const Variant& other) {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }
    Variant& operator=(Variant&& other) {
        if (this != &other) {
            clear();
            moveFrom(std::move(other));
        }
        return *this;
    }
    ~Variant() { clear(); }

    Type type() const { return kind_ == Kind::Borrowed ? Type::Text : static_cast<Type>(kind_); }
    bool isEmpty() const { return kind_ == Kind::Empty; }

    // Conversions as automation makes them; a value that cannot be converted raises
    // EOleError, a text that is not a number EConvertError (with the user's format settings).
    std::int32_t toInt() const { return kind_ == Kind::Int ? int_ : convertToInt(); }
    std::int16_t toShort() const;
    bool toBool() const;
    // Empty gives 0.
    double toDouble() const { return kind_ == Kind::Double ? double_ : convertToDouble(); }
    TDateTime toDate() const;
    // Empty gives ""; numbers through FloatToStr, dates through DateTimeToStr.
    std::string toText() const;
    Handle<Dispatch> toObject() const;
    // The same, moved out of the variant.
    Handle<Dispatch> takeObject() && {
        if (kind_ != Kind::Object) RaiseNotObject();
        return std::move(object_);
    }
    // The text held, unconverted; the empty text unless the type is Text.
    std::string_view text() const {
        if (kind_ == Kind::Text) return text_;
        if (kind_ == Kind::Borrowed) return borrowed_;
        return {};
    }

    // The stored bool as automation holds it: true is -1.
    static constexpr std::int16_t VariantTrue = -1;

private:
    std::int32_t convertToInt() const;
    double convertToDouble() const;
    [[noreturn]] static void RaiseNotObject();

    // The kinds stand in the order of Type, a borrowed text last.
    enum class Kind : std::uint8_t {
        Empty,
        Int,
        Short,
        Bool,
        Text,
        Double,
        Date,
        Object,
        Borrowed
    };

    void holdObject(Handle<Dispatch>&& object) {
        new (&object_) Handle<Dispatch>(std::move(object));
        kind_ = Kind::Object;
    }
    // A borrowed text becomes a held one.
    void copyFrom(const Variant& other) {
        switch (other.kind_) {
            case Kind::Text:
            case Kind::Borrowed:
                new (&text_) std::string(other.text());
                kind_ = Kind::Text;
                return;
            case Kind::Object:
                new (&object_) Handle<Dispatch>(other.object_);
                kind_ = Kind::Object;
                return;
            default:
                copyPlain(other);
        }
    }
    void moveFrom(Variant&& other) {
        switch (other.kind_) {
            case Kind::Text:
                new (&text_) std::string(std::move(other.text_));
                kind_ = Kind::Text;
                return;
            case Kind::Object:
                new (&object_) Handle<Dispatch>(std::move(other.object_));
                kind_ = Kind::Object;
                return;
            default:
                copyFrom(other);
        }
    }
    // The numbers, the bool and the date, whose bytes are the value.
    void copyPlain(const Variant& other) {
        switch (other.kind_) {
            case Kind::Int:
                int_ = other.int_;
                break;
            case Kind::Short:
                short_ = other.short_;
                break;
            case Kind::Bool:
                bool_ = other.bool_;
                break;
            case Kind::Double:
            case Kind::Date:
                double_ = other.double_;
                break;
            default:
                break;
        }
        kind_ = other.kind_;
    }
    void clear() {
        if (kind_ == Kind::Text) {
            text_.~basic_string();
        } else if (kind_ == Kind::Object) {
            std::destroy_at(&object_);
        }
        kind_ = Kind::Empty;
    }

    union {
        std::int32_t int_;
        std::int16_t short_;
        bool bool_;
        double double_;  // a Double, or a Date's TDateTime
        std::string text_;
        Handle<Dispatch> object_;
        std::string_view borrowed_;
    };
    Kind kind_ = Kind::Empty;
};
