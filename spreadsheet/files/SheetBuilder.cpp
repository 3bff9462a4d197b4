/*
 * Turns the wide row and column numbers a reader counts into int cells of the worksheet, checking
 * each against the grid before it is narrowed. Content goes through fits(), which sets the
 * cutToGrid note; formats and merges set none. Merged ranges are also kept in merged_, where the
 * next one is tested for overlap.
 */
#include "spreadsheet/files/SheetBuilder.h"

#include <algorithm>

namespace sheetfiles {

bool SheetBuilder::inGrid(long long row, long long col) {
    return row >= 1 && col >= 1 && row <= sheet::Worksheet::MaxRows &&
           col <= sheet::Worksheet::MaxCols;
}

bool SheetBuilder::fits(long long row, long long col) {
    if (inGrid(row, col)) return true;
    notes_.cutToGrid = true;
    return false;
}

void SheetBuilder::setValue(long long row, long long col, sheet::CellValue value) {
    if (value.empty() || !fits(row, col)) return;
    sheet_.setValue(int(row), int(col), std::move(value));
}

void SheetBuilder::setFormat(long long row, long long col, const sheet::CellFormat& format) {
    if (format.empty() || !inGrid(row, col)) return;
    sheet_.editFormat(int(row), int(col), [&](sheet::CellFormat& f) { f = format; });
}

void SheetBuilder::formulaWithoutValue(long long row, long long col) {
    // fits() comes first so that a formula past the grid still notes the cut after an earlier
    // formula has been noted.
    if (!fits(row, col) || notes_.formulaWithoutValue) return;
    notes_.formulaWithoutValue = sheet::ColumnName(int(col)) + std::to_string(row);
}

void SheetBuilder::merge(long long row1, long long col1, long long row2, long long col2) {
    if (!inGrid(row1, col1)) return;
    const long long lastRow = std::min<long long>(row2, sheet::Worksheet::MaxRows);
    const long long lastCol = std::min<long long>(col2, sheet::Worksheet::MaxCols);
    // Only the far corner was clipped, so reversed ends show here as a last row or column before
    // the first.
    if (lastRow < row1 || lastCol < col1) return;
    if (lastRow == row1 && lastCol == col1) return;
    const sheet::CellRange range{int(row1), int(col1), int(lastRow), int(lastCol)};
    if (merged_.overlaps(range)) return;
    merged_.take(range);
    sheet_.addMerge(range);
}

}  // namespace sheetfiles
