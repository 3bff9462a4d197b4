#pragma once

#include <span>
#include <string_view>

#include "automation/Variant.h"

// The arguments of one call, held by the caller for the call's length; passed by value, which
// takes two registers and no store.
using VariantArgs = std::span<const Variant>;

// The server side of a late-bound automation object. Member names are looked up, without
// regard to case, when they are used. Unknown members, wrong argument counts and arguments
// that cannot be converted raise EOleError naming the member.
class Dispatch : public HandleFromThis<Dispatch> {
public:
    virtual ~Dispatch() = default;
    virtual Variant Get(std::string_view name, VariantArgs args) = 0;
    // A get whose result must be an object, as every step of a client's chain of members is,
    // answered when this object holds that object and no check of the get can fail: the object
    // itself, on which the client takes its handle at once. nullptr, having done nothing, for
    // anything else, which the client then asks of Get. A server whose members are reached
    // that way most often answers here, without a handle or a variant made for the answer.
    virtual Dispatch* HeldObject(std::string_view name, VariantArgs args);
    virtual void Put(std::string_view name, VariantArgs args, const Variant& value) = 0;
    virtual Variant Call(std::string_view name, VariantArgs args) = 0;
};
