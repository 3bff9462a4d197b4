#pragma once

#include "spreadsheet/model/Worksheet.h"
#include "spreadsheet/xls/RecordSink.h"
#include "spreadsheet/xls/write/FormatTable.h"
#include "spreadsheet/xls/write/SharedStrings.h"

namespace xls {

// The shared-string indices of a sheet's text cells, in the order WriteSheet writes them.
using SheetTexts = std::vector<std::uint32_t>;

// Adds the formats and texts of the sheet's cells to `formats` and `strings` in the order
// WriteSheet writes the cells: the workbook writes those tables before its sheets. Raises
// FormatLimitError, naming the cell, for what the format cannot hold.
SheetTexts AddSheetCells(const sheet::Worksheet& sheet, FormatTable& formats,
                         SharedStrings& strings);

// One worksheet's substream, from its BOF to its EOF: BOF, the page settings, COLINFO for the
// column widths, DIMENSIONS, the rows in blocks of 32 (the ROW records of a block, then its cells),
// WINDOW2, MERGEDCELLS, EOF. `active` marks the sheet shown when the file opens. The cells' formats
// and texts are those AddSheetCells put into `formats` and gave as `texts`. Raises
// FormatLimitError, naming the column or row, for what the format cannot hold.
void WriteSheet(RecordSink& sink, const sheet::Worksheet& sheet, bool active, FormatTable& formats,
                const SheetTexts& texts);

// MERGEDCELLS: count (2), then per range first row, last row, first column, last column
// (2 each, from 0). At most 1027 ranges to a record; more go into further records.
void WriteMergedCells(RecordSink& sink, const std::vector<sheet::CellRange>& ranges);

}  // namespace xls
