#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FormatSettings.h"
#include "spreadsheet/files/LoadNotes.h"
#include "spreadsheet/model/Workbook.h"

namespace spreadsheet {

struct ReadWorkbook {
    std::unique_ptr<sheet::Workbook> book;
    sheetfiles::LoadNotes notes;
};

// Reads the workbook file at `path` (UTF-8) as "Open" does, by the kind its content shows
// (.xls, .xlsx, .ods, a web page's table or delimited text, whatever its name), numbers and
// dates of a web page and of delimited text in the settings' syntax. A file it cannot read raises
// EOleException naming it.
ReadWorkbook ReadWorkbookFile(const std::string& path,
                              const FormatSettings& settings = UserFormatSettings());

// What "Open" tells its user about the file named `name` after reading it, one message each.
std::vector<std::string> OpenNotices(const std::string& name, const sheetfiles::LoadNotes& notes);

}  // namespace spreadsheet
