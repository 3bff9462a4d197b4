/*
 * Compares member names with ASCII case folded and raises the automation errors, each an EOleError
 * with the member's name in its text. The argument conversions run the variant's own conversion
 * through convertArgument, which adds the member and the position to a failure.
 */
#include "automation/Members.h"

#include <algorithm>

#include "platform/Exception.h"

namespace {

// Folds A to Z only, whatever the locale; other bytes, such as those of Cyrillic letters in UTF-8,
// must match exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// name and position serve the error text alone. RaiseTypeMismatch does not return, so nothing
// needs to follow the catch.
template <typename T, typename Convert>
T convertArgument(std::string_view name, int position, Convert&& convert) {
    try {
        return convert();
    } catch (const EOleError& error) {
        RaiseTypeMismatch(name, position, error.Message());
    }
}

}  // namespace

bool SameMemberName(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has, and would run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool MemberNameLess::operator()(std::string_view a, std::string_view b) const {
    // Folds as SameMemberName does, so two spellings that differ only in case are one key in a
    // map. A name that begins another sorts before it: Cell before Cells.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

void RaiseUnknownMember(std::string_view name) {
    throw EOleError("Method " + quoted(name) + " not supported by automation object");
}

void RaiseReadOnly(std::string_view name) {
    throw EOleError("Property " + quoted(name) + " is read-only");
}

void RaiseTypeMismatch(std::string_view name, int position, std::string_view detail) {
    // Position 2 gives "parameter 2 of 'NAME'", position 0 "the value put into 'NAME'".
    std::string where =
        position == 0 ? "the value put into " : "parameter " + std::to_string(position) + " of ";
    throw EOleError("Type mismatch in " + where + quoted(name) + ": " + std::string(detail));
}

void RaiseArgumentCount(std::string_view name) {
    throw EOleError("Invalid number of parameters for " + quoted(name));
}

std::int32_t ConvertedIntArgument(std::string_view name, int position, const Variant& value) {
    return convertArgument<std::int32_t>(name, position, [&] { return value.toInt(); });
}

double ConvertedDoubleArgument(std::string_view name, int position, const Variant& value) {
    return convertArgument<double>(name, position, [&] { return value.toDouble(); });
}

template <>
bool ArgumentAs<bool>(std::string_view name, int position, const Variant& value) {
    return convertArgument<bool>(name, position, [&] { return value.toBool(); });
}

template <>
std::string ArgumentAs<std::string>(std::string_view name, int position, const Variant& value) {
    return convertArgument<std::string>(name, position, [&] { return value.toText(); });
}
