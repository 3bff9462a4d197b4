#include <string>

#include "spreadsheet/files/DateFormat.h"
#include "spreadsheet/files/SaveFile.h"
#include "spreadsheet/xls/CompoundFile.h"
#include "spreadsheet/xls/XlsFile.h"
#include "spreadsheet/xls/write/WorkbookWriter.h"

namespace xls {

// A workbook the format cannot hold raises FormatLimitError, a std::runtime_error, while the
// stream is made: the save then removes its temporary file and reports the limit with the path.
void SaveWorkbook(const sheet::Workbook& book, const std::string& path,
                  const FormatSettings& settings) {
    files::SaveFile(path, [&](std::FILE* file, const std::string& name) {
        WriteCompoundFile(
            file, name,
            WriteWorkbookStream(book, sheetfiles::ExcelDateFormat(settings.ShortDateFormat)));
    });
}

}  // namespace xls
