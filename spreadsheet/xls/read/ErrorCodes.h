#pragma once

#include <cstdint>

namespace xls {

// The text of an error value as BOOLERR and FORMULA records code it ("#DIV/0!" for 0x07);
// nullptr for a code that is no error value.
const char* ErrorText(std::uint8_t code);

}  // namespace xls
