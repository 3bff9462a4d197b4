#pragma once

#include "spreadsheet/model/Cell.h"
#include "spreadsheet/xls/FormatTable.h"
#include "spreadsheet/xls/RecordSink.h"
#include "spreadsheet/xls/SharedStrings.h"

namespace xls {

// Whether the cell becomes a record: a value, or a format alone. An empty text is no value,
// as in a spreadsheet where putting "" empties the cell.
bool HasRecord(const sheet::CellValue& value, const sheet::CellFormat& format);

// The record of one cell; rows and columns from 1 as in the model. All records start with
// row (2), column (2), XF index (2). LABELSST: shared-string index (4). RK: an integer in
// 30 bits, shifted left by 2 with bit 1 set (4). NUMBER: an IEEE double (8); date values
// carry the date number format. BOOLERR: value (1), 0 for a boolean (1). BLANK: nothing more.
// Raises FormatLimitError for a value the format cannot hold.
void WriteCell(RecordSink& sink, int row, int col, const sheet::CellValue& value,
               const sheet::CellFormat& format, FormatTable& formats, SharedStrings& strings);

}  // namespace xls
