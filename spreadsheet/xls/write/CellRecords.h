#pragma once

#include "spreadsheet/model/Worksheet.h"
#include "spreadsheet/xls/RecordSink.h"
#include "spreadsheet/xls/write/FormatTable.h"

namespace xls {

// Whether the cell becomes a record: a value, or a format alone. An empty text is no value,
// as in a spreadsheet where putting "" empties the cell.
bool HasRecord(const sheet::CellView& cell);

// The XF index of a cell: its format's, with the date number format for a date value.
std::uint16_t CellXf(FormatTable& formats, const sheet::CellView& cell);

// The record of one cell; rows and columns from 1 as in the model. All records start with
// row (2), column (2), XF index (2). LABELSST: shared-string index (4). RK: an integer in
// 30 bits, shifted left by 2 with bit 1 set (4). NUMBER: an IEEE double (8). BOOLERR:
// value (1), 0 for a boolean (1). BLANK: nothing more. Raises FormatLimitError for a value
// the format cannot hold.
// `stringIndex` is a text value's index in the shared-string table.
void WriteCell(RecordSink& sink, int row, int col, const sheet::CellView& cell, std::uint16_t xf,
               std::uint32_t stringIndex);

}  // namespace xls
