#pragma once

#include <string>
#include <vector>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/EditStep.h"
#include "spreadsheet/model/Workbook.h"

namespace sheet {

// The step that types texts into cells of a worksheet (from 0): rows[r][c] goes into the cell
// (row + r, col + c), read as typed text is (TypedValue). A cell keeps its format, except that
// a date typed into a cell whose number format shows no date loses that number format: a date
// cell without one shows and is saved in the short date format. Cells past the sheet's edges
// and cells left as they were are not in the step.
EditStep TypingStep(const Workbook& book, int sheet, int row, int col,
                    const std::vector<std::vector<std::string>>& rows,
                    const FormatSettings& settings);

// The step that gives a column of a worksheet (from 0) a width in characters; empty when it has
// that width already.
EditStep WidthStep(const Workbook& book, int sheet, int col, double width);

// The step that clears the values of the cells in the ranges, keeping their formats.
EditStep ClearingStep(const Workbook& book, int sheet, const std::vector<CellRange>& ranges);

}  // namespace sheet
