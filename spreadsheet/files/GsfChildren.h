#pragma once

#include <gsf/gsf-infile.h>

#include <string_view>

#include "spreadsheet/files/GsfPtr.h"

namespace sheetfiles {

// The stream of a compound file's root folder named `name` in any letter case, as the
// compound file format compares names ("WORKBOOK" is the "Workbook" stream); nothing when
// there is none.
GsfPtr<GsfInput> CompoundStream(GsfInfile* container, std::string_view name);

// The workbook stream of an .xls file: "Workbook" (Excel 97-2003), else "Book" (Excel 5.0-95).
GsfPtr<GsfInput> WorkbookStream(GsfInfile* container);

}  // namespace sheetfiles
