#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/FormatSettings.h"
#include "spreadsheet/files/LoadNotes.h"
#include "spreadsheet/model/Workbook.h"

namespace csv {

// Reads delimited text (a .csv or .txt export) as a workbook of one sheet named after the
// file. The text is UTF-8 (with or without a byte order mark), else Windows-1251; the
// delimiter is the one of ";", tab and "," that the first lines use; quoted fields follow
// RFC 4180. A field that is a number in the settings' syntax (also with blanks or no-break
// spaces between groups of thousands) becomes a number, one in the settings' short date
// format a date, any other text.
std::unique_ptr<sheet::Workbook> LoadDelimitedText(std::string_view bytes, const std::string& path,
                                                   const FormatSettings& settings,
                                                   sheetfiles::LoadNotes& notes);

// The delimiter that the first lines of `text` (UTF-8) use: the one found on the most lines,
// then the one found as often on every line, then ";" before tab before ",".
char FindDelimiter(std::string_view text);

// A field as a cell value: empty, a number, a date or text.
sheet::CellValue FieldValue(std::string field, const FormatSettings& settings);

}  // namespace csv
