#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xls {

// The strings of a shared-string table, as UTF-8: `bodies` are the bodies of the SST record
// and of the CONTINUE records after it, in order. A string's characters go on in the next
// record after a new option flags byte; its other parts (header, formatting runs, extension)
// go on as they are. A table that ends early gives the strings before its end; nothing for
// a table whose string is cut.
std::optional<std::vector<std::string>> ReadSharedStrings(
    const std::vector<std::string_view>& bodies);

}  // namespace xls
