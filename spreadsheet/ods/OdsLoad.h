#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "spreadsheet/files/LoadNotes.h"
#include "spreadsheet/model/Workbook.h"

namespace ods {

// Reads an OpenDocument spreadsheet (.ods) from its bytes: its tables as worksheets with their
// values and formats, and the header rows each repeats on printed pages. Repeated rows and
// columns are counted, never walked one by one, and only what holds a value or a format is
// spread over the grid. A damaged package, an XML part with a document type declaration or
// more than sheetfiles::MaxWorkbookBytes unpacked raise the component's error naming `path`.
std::unique_ptr<sheet::Workbook> LoadOds(std::string_view bytes, const std::string& path,
                                         sheetfiles::LoadNotes& notes);

}  // namespace ods
