#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "automation/Dispatch.h"

// Helpers for automation servers: member names looked up without regard to case, and the
// automation errors that name the member.

// True when two names are the same without regard to (ASCII) case.
bool SameMemberName(std::string_view a, std::string_view b);

// Orders names without regard to case, for maps keyed by name.
struct MemberNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// EOleError "Method 'NAME' not supported by automation object".
[[noreturn]] void RaiseUnknownMember(std::string_view name);
// EOleError "Property 'NAME' is read-only", for a put on a member that only gives a value.
[[noreturn]] void RaiseReadOnly(std::string_view name);

// EOleError "Type mismatch in parameter N of 'NAME': DETAIL" (position from 1; 0 is the value
// put, "in the value put into 'NAME'").
[[noreturn]] void RaiseTypeMismatch(std::string_view name, int position, std::string_view detail);

// A server's members: each name with the server's own id for it.
template <typename Id, std::size_t N>
using MemberTable = std::array<std::pair<std::string_view, Id>, N>;

// The name of a member as its table spells it.
template <typename Id, std::size_t N>
constexpr std::string_view MemberName(const MemberTable<Id, N>& members, Id id) {
    for (const auto& [memberName, memberId] : members) {
        if (memberId == id) return memberName;
    }
    return {};
}

// FindMember for a name not spelled as the server spells it.
template <typename Id, std::size_t N>
[[gnu::noinline]] Id FindMemberIgnoringCase(const MemberTable<Id, N>& members,
                                            std::string_view name) {
    for (const auto& [memberName, id] : members) {
        if (SameMemberName(memberName, name)) return id;
    }
    RaiseUnknownMember(name);
}

// The id of a member; an unknown name raises RaiseUnknownMember.
template <typename Id, std::size_t N>
Id FindMember(const MemberTable<Id, N>& members, std::string_view name) {
    // Clients mostly spell a name as the server does, which compares as plain bytes.
    for (const auto& [memberName, id] : members) {
        if (memberName.size() == name.size() &&
            std::memcmp(memberName.data(), name.data(), name.size()) == 0) {
            return id;
        }
    }
    return FindMemberIgnoringCase(members, name);
}

// EOleError "Invalid number of parameters for 'NAME'".
[[noreturn]] void RaiseArgumentCount(std::string_view name);

// RaiseArgumentCount unless min <= args.size() <= max.
inline void CheckArgumentCount(std::string_view name, VariantArgs args, std::size_t min,
                               std::size_t max) {
    if (args.size() < min || args.size() > max) RaiseArgumentCount(name);
}

// One argument of a member (position from 1; 0 is the value put) converted to T. A value that
// cannot be converted raises EOleError naming the member and the position; a text that is not
// a number raises the conversion's own EConvertError.
template <typename T>
T ArgumentAs(std::string_view name, int position, const Variant& value);

// The conversions of ArgumentAs where the value is not of the type asked for already.
std::int32_t ConvertedIntArgument(std::string_view name, int position, const Variant& value);
double ConvertedDoubleArgument(std::string_view name, int position, const Variant& value);

template <>
inline std::int32_t ArgumentAs<std::int32_t>(std::string_view name, int position,
                                             const Variant& value) {
    if (value.type() == Variant::Type::Int) return value.toInt();
    return ConvertedIntArgument(name, position, value);
}
template <>
inline double ArgumentAs<double>(std::string_view name, int position, const Variant& value) {
    if (value.type() == Variant::Type::Double) return value.toDouble();
    return ConvertedDoubleArgument(name, position, value);
}
template <>
bool ArgumentAs<bool>(std::string_view name, int position, const Variant& value);
template <>
std::string ArgumentAs<std::string>(std::string_view name, int position, const Variant& value);
