/*
 * Supplies the default HeldObject, which declines and so sends the client to Get.
 */
#include "automation/Dispatch.h"

Dispatch* Dispatch::HeldObject(std::string_view, VariantArgs) {
    return nullptr;
}
