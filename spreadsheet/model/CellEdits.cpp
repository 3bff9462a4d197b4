/*
 * Works out edits to a worksheet as steps that list, for each changed cell or column width, what
 * was there before and what comes after. The workbook is only read here, so a step takes effect
 * when the caller applies it. Typing and clearing both pass their cells through addChange(), which
 * keeps unchanged ones out, so a step may come back empty.
 */
#include "spreadsheet/model/CellEdits.h"

#include <algorithm>
#include <tuple>

#include "spreadsheet/model/FormatCode.h"
#include "spreadsheet/model/TypedText.h"

namespace sheet {

namespace {

CellContent contentOf(const Worksheet& sheet, int row, int col) {
    return {sheet.value(row, col), sheet.format(row, col)};
}

void addChange(EditStep& step, int sheet, int row, int col, CellContent before, CellContent after) {
    if (before == after) return;
    step.cells.push_back({sheet, row, col, std::move(before), std::move(after)});
}

}  // namespace

EditStep TypingStep(const Workbook& book, int sheet, int row, int col,
                    const std::vector<std::vector<std::string>>& rows,
                    const FormatSettings& settings) {
    const Worksheet& target = book.sheet(sheet);
    EditStep step;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const int cellRow = row + int(r);
            const int cellCol = col + int(c);
            // Pasted rows may reach past the grid's edge; the cells outside are dropped and the
            // rest still go in.
            if (!Worksheet::isCell(cellRow, cellCol)) continue;
            CellContent before = contentOf(target, cellRow, cellCol);
            CellContent after{TypedValue(rows[r][c], settings), before.format};
            const auto& code = after.format.numberFormat;
            // A date typed into a cell formatted "0.00" drops that format, since it would show the
            // date as a plain number; a cell with "dd.mm.yyyy" keeps its own.
            if (after.value.type == CellValue::Type::Date && code && !IsDateFormatCode(*code))
                after.format.numberFormat.reset();
            addChange(step, sheet, cellRow, cellCol, std::move(before), std::move(after));
        }
    }
    return step;
}

EditStep WidthStep(const Workbook& book, int sheet, int col, double width) {
    const auto& widths = book.sheet(sheet).columnWidths();
    const auto found = widths.find(col);
    const std::optional<double> before =
        found == widths.end() ? std::nullopt : std::optional(found->second);
    EditStep step;
    // A column with no width of its own compares unequal to every number, so setting one is always
    // recorded.
    if (before != width) step.widths.push_back({sheet, col, before, width});
    return step;
}

EditStep ClearingStep(const Workbook& book, int sheet, const std::vector<CellRange>& ranges) {
    const Worksheet& target = book.sheet(sheet);
    EditStep step;
    for (const CellRange& range : ranges) {
        target.forEachCell(range.row1, range.row2,
                           [&](int row, int col, const CellValue& value, const CellFormat& format) {
                               // The walk is bounded by rows only, so columns are checked here.
                               // Only the value goes; the format stays.
                               if (col < range.col1 || col > range.col2 || value.empty()) return;
                               addChange(step, sheet, row, col, {value, format}, {{}, format});
                           });
    }
    // Ranges that overlap name a cell once.
    std::sort(step.cells.begin(), step.cells.end(), [](const CellChange& a, const CellChange& b) {
        return std::tie(a.row, a.col) < std::tie(b.row, b.col);
    });
    // Removes only neighbouring duplicates, hence the sort. Clearing A1:B2 and B2:C3 lists B2
    // twice with equal contents, so either copy may stay.
    step.cells.erase(std::unique(step.cells.begin(), step.cells.end(),
                                 [](const CellChange& a, const CellChange& b) {
                                     return a.row == b.row && a.col == b.col;
                                 }),
                     step.cells.end());
    return step;
}

}  // namespace sheet
