/*
 * Turns a block of a worksheet into clipboard text, either tab-separated or as an HTML table. Both
 * forms first cut the block to the sheet's used part and then walk it row by row, but they take
 * their cell texts from different functions: the tabbed form from the CSV export, the HTML form
 * from the grid's formatting.
 */
#include "spreadsheet/csv/CellBlockText.h"

#include <QString>
#include <algorithm>

#include "spreadsheet/csv/CsvSave.h"
#include "spreadsheet/model/CellText.h"

namespace csv {

namespace {

// The block within the used rows and columns; empty (row2 < row1) when none of it is used.
sheet::CellRange usedPart(const sheet::Worksheet& sheet, sheet::CellRange block) {
    // Only the far corner moves. With 5 used rows, a block of rows 8 to 10 becomes 8 to 5, over
    // which the callers' row loops never run; a whole-column selection shrinks to the rows in use.
    block.row2 = std::min(block.row2, sheet.lastRow());
    block.col2 = std::min(block.col2, sheet.lastCol());
    return block;
}

}  // namespace

std::string BlockTabText(const sheet::Worksheet& sheet, const sheet::CellRange& block,
                         const FormatSettings& settings) {
    const sheet::CellRange used = usedPart(sheet, block);
    std::string out;
    for (int row = used.row1; row <= used.row2; ++row) {
        for (int col = used.col1; col <= used.col2; ++col) {
            // Compared with the block's own first column, since a block may start right of column
            // 1.
            if (col > used.col1) out += '\t';
            AppendField(out, ExportedText(sheet.value(row, col), sheet.format(row, col), settings),
                        '\t');
        }
        out += '\n';
    }
    return out;
}

std::string BlockHtml(const sheet::Worksheet& sheet, const sheet::CellRange& block,
                      const FormatSettings& settings) {
    const sheet::CellRange used = usedPart(sheet, block);
    std::string out =
        "<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\" "
        "cellspacing=\"0\">\n";
    for (int row = used.row1; row <= used.row2; ++row) {
        out += "<tr>";
        for (int col = used.col1; col <= used.col2; ++col) {
            const sheet::CellFormat& format = sheet.format(row, col);
            // Escaped after formatting, so that a "<" or "&" from the value or its number format
            // stays text; the bold tags are added afterwards.
            const std::string text =
                QString::fromStdString(
                    sheet::FormattedCellText(sheet.value(row, col), format.numberFormat, settings))
                    .toHtmlEscaped()
                    .toStdString();
            out += format.bold.value_or(false) ? "<td><b>" + text + "</b></td>"
                                               : "<td>" + text + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table></body></html>\n";
    return out;
}

}  // namespace csv
