#pragma once

#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Worksheet.h"

namespace csv {

// A block of cells as spreadsheets put a copied block on the clipboard, the part of it within
// the sheet's used rows and columns. As tab-separated text: a tab between fields, a line feed
// after each row, the fields as delimited text holds them (ExportedText), quoted when they hold
// a tab, a quote or a line end.
std::string BlockTabText(const sheet::Worksheet& sheet, const sheet::CellRange& block,
                         const FormatSettings& settings);
// As an HTML table for word processors: the texts the grid shows, bold where the cell is.
std::string BlockHtml(const sheet::Worksheet& sheet, const sheet::CellRange& block,
                      const FormatSettings& settings);

}  // namespace csv
