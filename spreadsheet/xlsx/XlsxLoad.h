#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "spreadsheet/files/LoadNotes.h"
#include "spreadsheet/model/Workbook.h"

namespace xlsx {

// Reads an Office Open XML workbook (.xlsx, .xlsm, .xltx, transitional or strict) from its
// bytes: the worksheets in their order with their values and formats, and the rows each
// repeats on printed pages. A damaged package, an XML part with a document type declaration
// or more than sheetfiles::MaxWorkbookBytes unpacked raise the component's error naming
// `path`.
std::unique_ptr<sheet::Workbook> LoadXlsx(std::string_view bytes, const std::string& path,
                                          sheetfiles::LoadNotes& notes);

}  // namespace xlsx
