#pragma once

#include <gsf/gsf-infile.h>

#include <string_view>

#include "spreadsheet/files/GsfPtr.h"

namespace sheetfiles {

// The member of a folder of a compound file or zip package named `name` in any letter case, as
// both formats compare names ("WORKBOOK" is the "Workbook" stream, "xl/SharedStrings.xml" the
// part "xl/sharedStrings.xml"): the member of that exact name, else the first whose name
// differs from it in letter case alone; nothing when there is none.
GsfPtr<GsfInput> ChildInAnyCase(GsfInfile* folder, std::string_view name);

// The workbook stream of an .xls file: "Workbook" (Excel 97-2003), else "Book" (Excel 5.0-95).
GsfPtr<GsfInput> WorkbookStream(GsfInfile* container);

}  // namespace sheetfiles
