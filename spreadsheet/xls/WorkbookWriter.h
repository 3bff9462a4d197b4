#pragma once

#include <string>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/RecordSink.h"

namespace xls {

// The BIFF8 stream of a whole workbook: the globals (BOF, CODEPAGE, WINDOW1, DATEMODE,
// fonts, formats, STYLE, a BOUNDSHEET per sheet with the stream offset of its BOF, SST,
// EXTSST, EOF), then each sheet's substream. Raises FormatLimitError, naming the sheet, for a
// workbook the format cannot hold.
std::string WriteWorkbookStream(const sheet::Workbook& book);

// BOUNDSHEET: stream offset of the sheet's BOF (4), visibility (1: 0 visible), sheet type
// (1: 0 worksheet), name (ShortXLUnicodeString). Returns the position of the offset field,
// to be filled in once the offset is known.
std::size_t WriteBoundSheet(RecordSink& sink, const std::u16string& name);

// Raises FormatLimitError for a sheet name that Excel refuses: empty, above 31 characters,
// holding one of : \ / ? * [ ], starting or ending with an apostrophe, or the name of an
// earlier sheet in other letter case.
void CheckSheetNames(const sheet::Workbook& book);

}  // namespace xls
