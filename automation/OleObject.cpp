#include "automation/OleObject.h"

#include <map>

#include "automation/Members.h"
#include "platform/Exception.h"

OleObject::OleObject(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

OleObject::OleObject(const Variant& value) : object_(value.toObject()) {}

OleObject::OleObject(Variant&& value) : object_(std::move(value).takeObject()) {}

namespace {

Dispatch& target(const std::shared_ptr<Dispatch>& object, std::string_view name) {
    if (!object) {
        throw EOleError("No automation object to reach '" + std::string(name) + "' on");
    }
    return *object;
}

// Class names are looked up without regard to case, as the system's class registry does.
std::map<std::string, ClassFactory, MemberNameLess>& classRegistry() {
    static std::map<std::string, ClassFactory, MemberNameLess> registry;
    return registry;
}

}  // namespace

Variant OleObject::getValue(std::string_view name, const VariantArgs& args) const {
    return target(object_, name).Get(name, args);
}

void OleObject::putValue(std::string_view name, const VariantArgs& args,
                         const Variant& value) const {
    target(object_, name).Put(name, args, value);
}

Variant OleObject::callMethod(std::string_view name, const VariantArgs& args) const {
    return target(object_, name).Call(name, args);
}

void RegisterOleClass(const std::string& className, ClassFactory factory) {
    classRegistry()[className] = std::move(factory);
}

OleObject CreateOleObject(std::string_view className) {
    auto& registry = classRegistry();
    auto found = registry.find(className);
    if (found == registry.end()) throw EOleError("Invalid class string");
    return OleObject(found->second());
}
