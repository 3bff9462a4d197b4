#pragma once

#include <string_view>
#include <vector>

#include "automation/Variant.h"

using VariantArgs = std::vector<Variant>;

// The server side of a late-bound automation object. Member names are looked up, without
// regard to case, when they are used. Unknown members, wrong argument counts and arguments
// that cannot be converted raise EOleError naming the member.
class Dispatch : public std::enable_shared_from_this<Dispatch> {
public:
    virtual ~Dispatch() = default;
    virtual Variant Get(std::string_view name, const VariantArgs& args) = 0;
    virtual void Put(std::string_view name, const VariantArgs& args, const Variant& value) = 0;
    virtual Variant Call(std::string_view name, const VariantArgs& args) = 0;
};
