#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/FormatSettings.h"
#include "spreadsheet/files/LoadNotes.h"
#include "spreadsheet/model/Workbook.h"

namespace html {

// Reads the first table of a web page (a price list a shop or an accounting program exported
// as HTML under a spreadsheet's name) as a workbook of one sheet named after the file. The
// page's encoding is that of its byte order mark, else the one its meta element names, else
// UTF-8 where the bytes are UTF-8 and Windows-1251 where they are not. Each row of the table is
// a row of the sheet, each cell's text read as typed text is (sheet::TypedValue), or as the
// number that a spreadsheet's export stores beside a text in another syntax; a cell that
// spans rows or columns is merged over them, and the cells after it move on as a browser lays
// them out. Reading stops where the table ends, or at the first cell with content past the grid.
std::unique_ptr<sheet::Workbook> LoadHtmlTable(std::string_view bytes, const std::string& path,
                                               const FormatSettings& settings,
                                               sheetfiles::LoadNotes& notes);

}  // namespace html
