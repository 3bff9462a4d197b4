/*
 * Loads a workbook of whatever kind the file turns out to be and words the reader's remarks for
 * the user. ReadWorkbookFile takes in the whole file, lets the detector judge by bytes and path,
 * and calls the matching reader, which returns the book and may fill in the notes. OpenNotices is
 * a separate step, so the caller decides whether and when to show them.
 */
#include "spreadsheet/objects/WorkbookFiles.h"

#include "spreadsheet/csv/CsvLoad.h"
#include "spreadsheet/files/FileBytes.h"
#include "spreadsheet/files/FileKind.h"
#include "spreadsheet/html/HtmlLoad.h"
#include "spreadsheet/ods/OdsLoad.h"
#include "spreadsheet/xls/XlsFile.h"
#include "spreadsheet/xlsx/XlsxLoad.h"

namespace spreadsheet {

ReadWorkbook ReadWorkbookFile(const std::string& path, const FormatSettings& settings) {
    ReadWorkbook result;
    std::string bytes = sheetfiles::ReadWorkbookFile(path);
    switch (sheetfiles::DetectWorkbookKind(bytes, path)) {
        case sheetfiles::WorkbookKind::Xls:
            // The reader reads the file anew: its bytes are not held beside its stream.
            std::string().swap(bytes);
            // This reader takes no notes, so an .xls file leaves them as they were created.
            result.book = xls::LoadWorkbook(path);
            break;
        case sheetfiles::WorkbookKind::Xlsx:
            result.book = xlsx::LoadXlsx(bytes, path, result.notes);
            break;
        case sheetfiles::WorkbookKind::Ods:
            result.book = ods::LoadOds(bytes, path, result.notes);
            break;
        case sheetfiles::WorkbookKind::Html:
            // Only HTML and delimited text are read with the caller's format settings.
            result.book = html::LoadHtmlTable(bytes, path, settings, result.notes);
            break;
        case sheetfiles::WorkbookKind::Text:
            result.book = csv::LoadDelimitedText(bytes, path, settings, result.notes);
            break;
    }
    return result;
}

std::vector<std::string> OpenNotices(const std::string& name, const sheetfiles::LoadNotes& notes) {
    std::vector<std::string> notices;
    // Holds the first such formula when there is one, so it is tested before being dereferenced
    // below. Both notices can appear together, and an uneventful load gives an empty list.
    if (notes.formulaWithoutValue) {
        notices.push_back("В книге «" + name +
                          "» есть формулы без сохранённых значений (первая — " +
                          *notes.formulaWithoutValue +
                          "): они прочитаны как пустые. Откройте и сохраните книгу в программе "
                          "электронных таблиц.");
    }
    if (notes.cutToGrid) {
        notices.push_back("Книга «" + name +
                          "» больше листа: прочитаны только первые 65536 строк и 256 столбцов.");
    }
    return notices;
}

}  // namespace spreadsheet
