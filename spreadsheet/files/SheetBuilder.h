#pragma once

#include "spreadsheet/files/CoveredCells.h"
#include "spreadsheet/files/LoadNotes.h"
#include "spreadsheet/model/Worksheet.h"

namespace sheetfiles {

// Fills one worksheet from a file as a reader meets its cells: what lies past the grid is left
// out, and noted where it has content (a value or a formula; a format or a merge alone is left
// out without a word), and so is the first formula that has no stored result.
class SheetBuilder {
public:
    SheetBuilder(sheet::Worksheet& sheet, LoadNotes& notes) : sheet_(sheet), notes_(notes) {}

    // Whether the cell lies inside the grid; notes the cut when it does not, for a cell with
    // content. Rows and columns from 1; a reader counts them in a wider type, so nothing here
    // overflows.
    bool fits(long long row, long long col);
    // The same for a cell without content (a format alone), noting nothing.
    static bool inGrid(long long row, long long col);
    void setValue(long long row, long long col, sheet::CellValue value);
    void setFormat(long long row, long long col, const sheet::CellFormat& format);
    void formulaWithoutValue(long long row, long long col);
    // Merges the range, cut to the grid; a range that overlaps one merged before is left out,
    // as the spreadsheet application leaves it.
    void merge(long long row1, long long col1, long long row2, long long col2);

    sheet::Worksheet& sheet() { return sheet_; }
    // Whether a cell with content past the grid has been noted: a reader then reads over what
    // lies past the grid without building its cells.
    bool cut() const { return notes_.cutToGrid; }

private:
    sheet::Worksheet& sheet_;
    LoadNotes& notes_;
    CoveredCells merged_;
};

}  // namespace sheetfiles
