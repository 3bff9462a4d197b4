#pragma once

#include <cstdio>
#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"

namespace ods {

// Writes the workbook as an OpenDocument spreadsheet (.ods) to `file`, whose name is `name`: a
// zip package with "mimetype" first and uncompressed, the manifest, the styles (the default
// cell style and each sheet's page set-up with "Страница N из M" below) and the content
// with its automatic styles: values, merges, column widths, row heights, fonts, fills, borders,
// alignment, number formats (date cells without one in the settings' short date format) and
// print titles as header rows. Raises std::runtime_error with the reason when it cannot write.
void WriteOds(const sheet::Workbook& book, std::FILE* file, const std::string& name,
              const FormatSettings& settings);

}  // namespace ods
