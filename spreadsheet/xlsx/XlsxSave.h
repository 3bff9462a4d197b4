#pragma once

#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"

namespace xlsx {

// Writes the workbook as an Excel workbook (.xlsx) to `path` (UTF-8) through libxlsxwriter:
// values, merges, column widths, row heights, fonts, fills, borders, alignment, number formats
// (date cells without one in the settings' short date format) and print titles, with each
// sheet's page set-up (paper, orientation, margins, scale or fit to pages) and "Страница N из
// M" below. Raises std::runtime_error with the reason when the file cannot be written.
void WriteXlsx(const sheet::Workbook& book, const std::string& path,
               const FormatSettings& settings);

}  // namespace xlsx
