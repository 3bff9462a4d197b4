/*
 * Loads an .xls file into a workbook: takes the workbook stream out of its compound container, or
 * the whole file where there is none, then parses its records into sheets.
 */
#include <optional>

#include "platform/RegularFile.h"
#include "spreadsheet/files/FileBytes.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/CompoundFile.h"
#include "spreadsheet/xls/XlsFile.h"
#include "spreadsheet/xls/read/WorkbookRecords.h"

namespace xls {

std::unique_ptr<sheet::Workbook> LoadWorkbook(const std::string& path) {
    std::optional<files::CompoundStream> stream;
    {
        RegularFile source(path);
        // Tested before isOpen(), or a missing file would be reported as a damaged one.
        if (source.outcome() == RegularFile::Outcome::NotFound) {
            sheetfiles::RefuseFile(path, "файл не найден");
        }
        if (!source.isOpen()) DamagedXls(path);
        if (!IsCompoundFile(source)) {
            // An Excel 2.x-4.0 file is its stream alone, with the bounds of every record.
            stream = files::CompoundStream{sheetfiles::ReadWorkbookFile(path)};
        } else {
            stream = ReadWorkbookStream(source);
        }
    }
    // Only the container branch can leave this empty; a bare stream always fills it.
    if (!stream) DamagedXls(path);
    std::unique_ptr<sheet::Workbook> book = ReadWorkbookRecords(stream->bytes, path, stream->whole);
    book->setFileName(path);
    book->setChanged(false);
    return book;
}

}  // namespace xls
