#include "automation/Dispatch.h"

Handle<Dispatch> Dispatch::GetObject(std::string_view name, VariantArgs args) {
    return Get(name, args).takeObject();
}
