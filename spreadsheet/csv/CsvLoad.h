#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FormatSettings.h"
#include "spreadsheet/files/LoadNotes.h"
#include "spreadsheet/model/Workbook.h"

namespace csv {

// Reads delimited text (a .csv or .txt export) as a workbook of one sheet named after the
// file. The text is UTF-8 (with or without a byte order mark), else Windows-1251; the
// delimiter is the one of ";", tab and "," that the first lines use; quoted fields follow
// RFC 4180. Each field is read as typed text is (sheet::TypedValue).
std::unique_ptr<sheet::Workbook> LoadDelimitedText(std::string_view bytes, const std::string& path,
                                                   const FormatSettings& settings,
                                                   sheetfiles::LoadNotes& notes);

// The name of the one sheet of a file that holds no names of sheets: the file's name without
// its folder and extension, cut to the 31 characters a sheet's name holds.
std::string SheetNameOfFile(const std::string& path);

// The records of delimited text (UTF-8) as the reader splits them, each a list of its fields;
// a line end at the text's end ends the last record.
std::vector<std::vector<std::string>> DelimitedRecords(std::string_view text, char delimiter);

// The delimiter that the first lines of `text` (UTF-8) use: the one found on the most lines,
// then the one found as often on every line, then ";" before tab before ",".
char FindDelimiter(std::string_view text);

}  // namespace csv
