/*
 * Formats the message for a bad list index, negative ones included.
 */
#include "platform/Exception.h"

std::string ListIndexErrorMessage(int index) {
    return "List index out of bounds (" + std::to_string(index) + ")";
}
