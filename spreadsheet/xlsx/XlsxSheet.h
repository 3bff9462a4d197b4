#pragma once

#include <string>
#include <vector>

#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/files/SheetBuilder.h"
#include "spreadsheet/xlsx/XlsxStyles.h"

namespace xlsx {

// What the cells of every worksheet refer to.
struct XlsxBook {
    std::vector<std::string> sharedStrings;
    XlsxStyles styles;
    sheetfiles::DateSystem dates = sheetfiles::DateSystem::From1900;
};

// Reads one worksheet part into the sheet: cell values (a formula's stored result, none when
// it has none), cell formats, column widths, row heights and merged areas.
void ReadXlsxSheet(const std::string& bytes, const std::string& path, const XlsxBook& book,
                   sheetfiles::SheetBuilder& sheet);

// The shared strings part as plain texts (rich text runs joined, phonetic runs left out).
std::vector<std::string> ReadSharedStrings(const std::string& bytes, const std::string& path);

}  // namespace xlsx
