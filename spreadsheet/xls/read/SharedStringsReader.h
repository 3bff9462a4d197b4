#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/xls/read/RecordIndex.h"
#include "spreadsheet/xls/read/SharedStringTable.h"

namespace xls {

// The strings of a shared-string table, as UTF-8: records `first` to `end` (not included) are
// the SST record and the CONTINUE records after it. A string's characters go on in the next
// record after a new option flags byte; its other parts (header, formatting runs, extension)
// go on as they are. A table that ends early gives the strings before its end; nothing for
// a table whose string is cut.
std::optional<SharedStringTable> ReadSharedStrings(const RecordIndex& records, std::size_t first,
                                                   std::size_t end);

}  // namespace xls
