#pragma once

#include <optional>
#include <string>

namespace sheetfiles {

// The code of a built-in number format that files name by its id alone (2 is "0.00", 14 the
// short date); nothing for General (0) and for ids with no built-in format.
std::optional<std::string> BuiltinFormatCode(int id);

}  // namespace sheetfiles
