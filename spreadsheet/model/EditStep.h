#pragma once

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

// What one action of the user changes in a workbook, undone and redone as one.
struct EditStep {
    std::vector<CellChange> cells;
    bool empty() const { return cells.empty(); }
};

}  // namespace sheet
