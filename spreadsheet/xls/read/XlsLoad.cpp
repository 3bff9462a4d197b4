#include <optional>

#include "platform/RegularFile.h"
#include "spreadsheet/files/CompoundFileCheck.h"
#include "spreadsheet/files/FileBytes.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/CompoundFile.h"
#include "spreadsheet/xls/XlsFile.h"
#include "spreadsheet/xls/read/WorkbookRecords.h"

namespace xls {

std::unique_ptr<sheet::Workbook> LoadWorkbook(const std::string& path) {
    std::optional<std::string> stream;
    {
        RegularFile source(path);
        if (source.outcome() == RegularFile::Outcome::NotFound) {
            sheetfiles::RefuseFile(path, "файл не найден");
        }
        if (!source.isOpen()) DamagedXls(path);
        if (!IsCompoundFile(source)) {
            // An Excel 2.x-4.0 worksheet is its stream alone, with the bounds of every record.
            stream = sheetfiles::ReadWorkbookFile(path);
        } else {
            // libgsf trusts the structure it reads: what it must not see is refused first.
            if (!files::IsSoundCompoundFile(source.fd(), source.size())) DamagedXls(path);
            stream = ReadWorkbookStream(source, path);
        }
    }
    if (!stream) DamagedXls(path);
    std::unique_ptr<sheet::Workbook> book = ReadWorkbookRecords(*stream, path);
    book->setFileName(path);
    book->setChanged(false);
    return book;
}

}  // namespace xls
