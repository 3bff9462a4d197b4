#pragma once

#include <string>

#include "spreadsheet/files/DateFormat.h"
#include "spreadsheet/model/Workbook.h"

namespace xls {

// The BIFF8 stream of a whole workbook: the globals (BOF, CODEPAGE, WINDOW1, DATEMODE,
// fonts, formats, STYLE, a BOUNDSHEET per sheet with the stream offset of its BOF, SST,
// EXTSST, EOF), then each sheet's substream, then zero bytes up to 4096 bytes in all.
// Raises FormatLimitError, naming the sheet, for a workbook the format cannot hold.
std::string WriteWorkbookStream(const sheet::Workbook& book, const std::string& dateFormatCode =
                                                                 sheetfiles::DefaultDateFormatCode);

}  // namespace xls
