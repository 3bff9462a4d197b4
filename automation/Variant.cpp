/*
 * Converts a variant from the kind it holds to the type asked for. Most numeric conversions pass
 * through a double, which is then rounded and range-checked for an integer or compared with 0 for
 * a bool. Numbers and dates in text form follow the user's format settings. An object has no
 * numeric, date or text value, so asking for one raises EOleError.
 */
#include "automation/Variant.h"

#include <QDate>
#include <QString>
#include <cmath>
#include <limits>

#include "platform/Convert.h"
#include "platform/Exception.h"

namespace {

const char* typeName(Variant::Type type) {
    switch (type) {
        case Variant::Type::Empty:
            return "Empty";
        case Variant::Type::Int:
            return "Integer";
        case Variant::Type::Short:
            return "Smallint";
        case Variant::Type::Bool:
            return "Boolean";
        case Variant::Type::Text:
            return "String";
        case Variant::Type::Double:
            return "Double";
        case Variant::Type::Date:
            return "Date";
        case Variant::Type::Object:
            return "Dispatch";
    }
    return "Unknown";
}

[[noreturn]] void castError(Variant::Type from, const char* to) {
    throw EOleError(std::string("Could not convert variant of type (") + typeName(from) +
                    ") into type (" + to + ")");
}

[[noreturn]] void overflowError(Variant::Type from, const char* to) {
    throw EOleError(std::string("Arithmetic overflow occurred while converting variant of type (") +
                    typeName(from) + ") into type (" + to + ")");
}

// A number rounded to the nearest whole number, halves to even, as automation rounds.
template <typename Int>
Int roundToWhole(double value, Variant::Type from, const char* to) {
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    double rounded = std::nearbyint(value);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too;
    // casting it or an outlying value to Int would be undefined. The rounded value is what counts:
    // 32767.4 fits a Smallint, while 32767.5 rounds to 32768 and raises.
    if (!(rounded >= double(std::numeric_limits<Int>::min()) &&
          rounded <= double(std::numeric_limits<Int>::max()))) {
        overflowError(from, to);
    }
    return Int(rounded);
}

}  // namespace

Variant Variant::FromDate(TDateTime value) {
    Variant result;
    result.kind_ = Kind::Date;
    // A date shares double_ with plain doubles; kind_ alone tells them apart.
    result.double_ = value;
    return result;
}

double Variant::convertToDouble() const {
    switch (type()) {
        case Type::Empty:
            return 0;
        case Type::Int:
            return int_;
        case Type::Short:
            return short_;
        case Type::Bool:
            // True becomes VariantTrue, not 1, and the integer conversions that start from the
            // double see that same number.
            return bool_ ? VariantTrue : 0;
        case Type::Text:
            // A text that is no number raises the error of StrToFloat, which also reaches callers
            // that convert to an integer or a bool through here.
            return StrToFloat(text(), UserFormatSettings());
        case Type::Double:
            return double_;
        case Type::Date:
            return double_;
        case Type::Object:
            break;
    }
    // An object leaves the switch and ends here; castError does not return, so no value follows.
    castError(type(), "Double");
}

std::int32_t Variant::convertToInt() const {
    switch (type()) {
        case Type::Int:
            return int_;
        case Type::Object:
            // Does not fall into the default case, since castError never returns.
            castError(type(), "Integer");
        default:
            // Empty gives 0, and a date is rounded to a whole day number: 45000.75 gives 45001.
            return roundToWhole<std::int32_t>(toDouble(), type(), "Integer");
    }
}

std::int16_t Variant::toShort() const {
    if (type() == Type::Short) return short_;
    if (type() == Type::Object) castError(type(), "Smallint");
    // An Int comes this way as well. A double holds every 32-bit integer exactly, so 40000 raises
    // an overflow instead of wrapping round.
    return roundToWhole<std::int16_t>(toDouble(), type(), "Smallint");
}

bool Variant::toBool() const {
    switch (type()) {
        case Type::Bool:
            return bool_;
        case Type::Text: {
            const std::string_view bytes = text();
            QString words = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).trimmed();
            if (words.compare(u"true", Qt::CaseInsensitive) == 0) return true;
            if (words.compare(u"false", Qt::CaseInsensitive) == 0) return false;
            // A text that is neither word is read as a number: "0" gives false, "2" gives true,
            // and one that is no number raises.
            return toDouble() != 0;
        }
        case Type::Object:
            castError(type(), "Boolean");
        default:
            return toDouble() != 0;
    }
}

TDateTime Variant::toDate() const {
    if (type() == Type::Object) castError(type(), "Date");
    // Any other kind is taken as a day number, so Empty gives date 0.
    if (type() != Type::Text) return toDouble();
    const std::string_view bytes = text();
    // Apart from spaces at its ends, the text must match the user's short date format as a whole;
    // trailing characters make it invalid.
    QDate date =
        QDate::fromString(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).trimmed(),
                          QString::fromStdString(UserFormatSettings().ShortDateFormat));
    if (!date.isValid()) throw EConvertError("'" + std::string(bytes) + "' is not a valid date");
    return EncodeDate(date.year(), date.month(), date.day());
}

std::string Variant::toText() const {
    switch (type()) {
        case Type::Empty:
            return {};
        case Type::Int:
            return std::to_string(int_);
        case Type::Short:
            return std::to_string(short_);
        case Type::Bool:
            // Fixed words, independent of the user's settings, which toBool reads back.
            return bool_ ? "True" : "False";
        case Type::Text:
            // Makes a copy, so the result stays valid even where the variant only refers to a
            // caller's bytes.
            return std::string(text());
        case Type::Double:
            return FloatToStr(double_, UserFormatSettings());
        case Type::Date:
            return DateTimeToStr(double_, UserFormatSettings());
        case Type::Object:
            break;
    }
    castError(type(), "String");
}

void Variant::RaiseNotObject() {
    throw EOleError("Variant does not reference an automation object");
}

Handle<Dispatch> Variant::toObject() const {
    // No conversion is tried: every kind but Object raises, Empty included. The returned handle is
    // a further reference, and the variant keeps its own.
    if (kind_ != Kind::Object) RaiseNotObject();
    return object_;
}
