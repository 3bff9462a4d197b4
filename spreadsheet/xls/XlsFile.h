#pragma once

#include <memory>
#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"

namespace xls {

// Writes the workbook as an Excel 97-2003 (BIFF8) file. The file is written beside the target
// and renamed over it, so a failed save never damages an existing file. A save that fails
// raises EOleException naming the path. `path` is UTF-8. Date cells show in the settings'
// short date format; a workbook file the program saves has the Russian one on every desktop.
void SaveWorkbook(const sheet::Workbook& book, const std::string& path,
                  const FormatSettings& settings = FormatSettings::Russian());

// Reads the worksheets' values of an .xls file. A file that is not a workbook, or is damaged,
// raises EOleException naming the file.
std::unique_ptr<sheet::Workbook> LoadWorkbook(const std::string& path);

}  // namespace xls
