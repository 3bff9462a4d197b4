#pragma once

#include <string>
#include <string_view>

namespace sheetfiles {

// The kinds of workbook file "Open" reads, told by their content.
enum class WorkbookKind {
    Xls,   // a compound file with a Workbook or Book stream, or a bare BIFF stream
    Xlsx,  // a zip package whose office document is a spreadsheet (also macro-enabled, template)
    Ods,   // a zip whose first member "mimetype" names an OpenDocument spreadsheet
    Html,  // a web page: after blanks and a byte order mark, <html, <!doctype html or <table
    Text,  // any other text: delimited values
};

// The kind of the file whose bytes are given. A file of none of these kinds, an encrypted
// workbook, a damaged container or an XML spreadsheet of 2003 raises the component's error
// naming `path`.
WorkbookKind DetectWorkbookKind(std::string_view bytes, const std::string& path);

}  // namespace sheetfiles
