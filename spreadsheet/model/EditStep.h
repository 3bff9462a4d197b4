#pragma once

#include <optional>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace sheet {

// A cell's value and format.
struct CellContent {
    CellValue value;
    CellFormat format;
    bool operator==(const CellContent&) const = default;
};

// One cell that a user's edit changes: where it is (the worksheet from 0, the row and column
// from 1), what it held before and what it holds after.
struct CellChange {
    int sheet = 0;
    int row = 1;
    int col = 1;
    CellContent before;
    CellContent after;
};

// A column whose width a user's edit changes: its worksheet from 0, the column from 1, its
// width in characters before and after, nothing for none set.
struct WidthChange {
    int sheet = 0;
    int col = 1;
    std::optional<double> before;
    std::optional<double> after;
};

// What one action of the user changes in a workbook, undone and redone as one.
struct EditStep {
    std::vector<CellChange> cells;
    std::vector<WidthChange> widths;
    bool empty() const { return cells.empty() && widths.empty(); }
};

}  // namespace sheet
