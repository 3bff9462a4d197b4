/*
 * Keeps a registry of class names and their factories, and makes automation objects from it. A
 * class must be registered before CreateOleObject asks for it.
 */
#include "automation/OleObject.h"

#include <map>

#include "automation/Members.h"
#include "platform/Exception.h"

OleObject::OleObject(const Variant& value) : object_(value.toObject()) {}

void OleObject::RaiseNoObject(std::string_view name) {
    throw EOleError("No automation object to reach '" + std::string(name) + "' on");
}

namespace {

// Class names are looked up without regard to case, as the system's class registry does.
std::map<std::string, ClassFactory, MemberNameLess>& classRegistry() {
    // Built on first use, so a registration made during static initialisation still finds a ready
    // map.
    static std::map<std::string, ClassFactory, MemberNameLess> registry;
    return registry;
}

}  // namespace

void RegisterOleClass(const std::string& className, ClassFactory factory) {
    // Registering a name again, in whatever case, replaces its factory; the key keeps its first
    // spelling.
    classRegistry()[className] = std::move(factory);
}

OleObject CreateOleObject(std::string_view className) {
    auto& registry = classRegistry();
    // The map's comparison is transparent, so the string_view is looked up without making a
    // string.
    auto found = registry.find(className);
    if (found == registry.end()) throw EOleError("Invalid class string");
    return OleObject(found->second());
}
