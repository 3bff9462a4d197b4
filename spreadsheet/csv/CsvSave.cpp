/*
 * Writes a worksheet as delimited text by visiting its cells and filling the gaps between them
 * with separators and row ends. The quoting and the value texts are functions of their own, which
 * take any delimiter and any cell.
 */
#include "spreadsheet/csv/CsvSave.h"

#include "spreadsheet/model/CellText.h"

namespace csv {

namespace {

constexpr char Separator = ';';

}  // namespace

std::string ExportedText(const sheet::CellValue& value, const sheet::CellFormat& format,
                         const FormatSettings& settings) {
    return value.type == sheet::CellValue::Type::Date
               ? sheet::FormattedCellText(value, format.numberFormat, settings)
               : sheet::CellText(value, settings);
}

void AppendField(std::string& out, const std::string& field, char delimiter) {
    // The closing NUL ends the set for find_first_of, which reads it as a C string.
    const char special[] = {delimiter, '"', '\r', '\n', '\0'};
    if (field.find_first_of(special) == std::string::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string CsvText(const sheet::Worksheet& sheet, const FormatSettings& settings) {
    std::string out = "\xEF\xBB\xBF";
    // The position written up to. It only moves forward, so cells must arrive row by row, left to
    // right. With 3 columns, going from (1, 1) to (2, 3) writes ";;", CR LF, ";;".
    int row = 1, col = 1;
    // Fields up to (toRow, toCol), the row ends on the way included.
    auto advance = [&](int toRow, int toCol) {
        for (; row < toRow; ++row, col = 1) {
            for (; col < sheet.lastCol(); ++col)
                out += Separator;
            out += "\r\n";
        }
        for (; col < toCol; ++col)
            out += Separator;
    };
    sheet.forEachCell(
        [&](int r, int c, const sheet::CellValue& value, const sheet::CellFormat& format) {
            if (value.empty()) return;
            advance(r, c);
            AppendField(out, ExportedText(value, format, settings), Separator);
        });
    // Moving to the row after the last pads and ends the last row; an empty sheet stays a bare
    // byte order mark.
    if (sheet.lastRow() > 0) advance(sheet.lastRow() + 1, 1);
    return out;
}

}  // namespace csv
