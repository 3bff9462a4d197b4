#pragma once

#include <gsf/gsf-infile.h>

#include <string_view>

#include "spreadsheet/files/GsfPtr.h"

namespace sheetfiles {

// The member of a folder of a zip package named `name` in any letter case, as packages compare
// names ("xl/SharedStrings.xml" is the part "xl/sharedStrings.xml"): the member of that exact name,
// else the first whose name differs from it in letter case alone; nothing when there is none.
GsfPtr<GsfInput> ChildInAnyCase(GsfInfile* folder, std::string_view name);

}  // namespace sheetfiles
