#include "automation/Dispatch.h"

Handle<Dispatch> Dispatch::GetObject(std::string_view name, const VariantArgs& args) {
    return Get(name, args).takeObject();
}
