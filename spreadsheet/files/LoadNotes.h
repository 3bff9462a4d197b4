#pragma once

#include <optional>
#include <string>

namespace sheetfiles {

// What reading a workbook file found that "Open" tells its user once.
struct LoadNotes {
    // The address ("B4") of the first formula stored without its result, read as empty.
    std::optional<std::string> formulaWithoutValue;
    // A sheet held cells past the grid of 65536 rows and 256 columns; they were left out.
    bool cutToGrid = false;
};

}  // namespace sheetfiles
