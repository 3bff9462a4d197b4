/*
 * Computes row heights in two passes: fonts raise the default first, then explicitly set heights
 * replace the result, even when smaller.
 */
#include "spreadsheet/model/RowHeights.h"

#include <algorithm>

#include "spreadsheet/model/Defaults.h"

namespace spreadsheet {

double FontRowHeight(double size) {
    // A 20 point font gives 20 * 12.75 / 10 = 25.5 points.
    return std::max(0.0, size) * DefaultRowHeight / DefaultFontSize;
}

std::vector<double> ShownRowHeights(const sheet::Worksheet& sheet, int lastRow) {
    std::vector<double> heights(std::max(0, lastRow), DefaultRowHeight);
    sheet.forEachCellView(1, lastRow, [&](int row, int, const sheet::CellView& cell) {
        if (cell.format.size) {
            heights[row - 1] = std::max(heights[row - 1], FontRowHeight(*cell.format.size));
        }
    });
    for (const auto& [row, height] : sheet.rowHeights()) {
        // Rows past lastRow have no element in heights.
        if (row <= lastRow) heights[row - 1] = std::max(0.0, height);
    }
    return heights;
}

}  // namespace spreadsheet
