#pragma once

#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Worksheet.h"

namespace csv {

// One worksheet as delimited text, as a spreadsheet exports it for the settings' locale: UTF-8
// with a byte order mark, ";" between fields and CR LF after every row (RFC 4180), a field
// quoted when it holds ";", a quote or a line end (its quotes doubled). Rows and columns from the
// first to the last that holds a cell; numbers as the general format shows them (with the
// decimal separator), dates as the window shows them (the day in the short date format, with its
// time where the cell's number format shows one); a merged range's value in its first cell.
std::string CsvText(const sheet::Worksheet& sheet, const FormatSettings& settings);

// A cell's value as delimited text holds it: numbers with every digit in the general format,
// dates as the window shows them, texts as they are.
std::string ExportedText(const sheet::CellValue& value, const sheet::CellFormat& format,
                         const FormatSettings& settings);

// A field of delimited text, quoted when it holds the delimiter, a quote or a line end (its
// quotes doubled), appended to `out`.
void AppendField(std::string& out, const std::string& field, char delimiter);

}  // namespace csv
