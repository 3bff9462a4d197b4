/*
 * Adds up the numeric cells of a selection and words the result for display.
 */
#include "spreadsheet/model/SelectionSummary.h"

#include <set>
#include <utility>

#include "spreadsheet/model/NumberFormatText.h"

namespace sheet {

SelectionSummary SummarizeSelection(const Worksheet& sheet, const std::vector<CellRange>& ranges) {
    SelectionSummary summary;
    std::set<std::pair<int, int>> counted;
    for (const CellRange& range : ranges) {
        sheet.forEachCellView(range.row1, range.row2, [&](int row, int col, const CellView& cell) {
            // The walk is limited by rows only, so columns are filtered here.
            if (col < range.col1 || col > range.col2) return;
            if (cell.type != CellValue::Type::Int && cell.type != CellValue::Type::Double) return;
            // Overlapping ranges would count a cell twice; a single range cannot, so it skips the
            // cost of the set.
            if (ranges.size() > 1 && !counted.insert({row, col}).second) return;
            ++summary.count;
            summary.sum += cell.number;
        });
    }
    return summary;
}

std::string SelectionSummaryText(const SelectionSummary& summary, const FormatSettings& settings) {
    if (summary.count == 0) return {};
    // NumberFormatText gives nothing for a sum that is not finite, which leaves the amount blank.
    return "Количество: " + std::to_string(summary.count) +
           " · Сумма: " + NumberFormatText(summary.sum, "0.00", settings).value_or("");
}

}  // namespace sheet
