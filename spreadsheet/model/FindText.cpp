/*
 * Finds the next matching cell by walking every sheet in order and comparing the text each cell
 * displays, not its raw value.
 */
#include "spreadsheet/model/FindText.h"

#include <QString>
#include <tuple>

#include "spreadsheet/model/CellText.h"

namespace sheet {

std::optional<CellPlace> FindNext(const Workbook& book, const CellPlace& from,
                                  const std::string& text, const FormatSettings& settings) {
    if (text.empty()) return std::nullopt;
    const QString wanted = QString::fromStdString(text);
    // The earliest match anywhere is kept as the wrap-around answer. With matches in A1 and C5 and
    // a search from C5, nothing lies after C5, so A1 is returned.
    std::optional<CellPlace> first, next;
    for (int index = 0; index < book.sheetCount() && !next; ++index) {
        book.sheet(index).forEachCell(
            [&](int row, int col, const CellValue& value, const CellFormat& format) {
                // The visitor cannot end the walk, so once a match is found the remaining cells
                // are skipped cheaply.
                if (next || value.empty()) return;
                const QString shown =
                    QString::fromStdString(FormattedCellText(value, format.numberFormat, settings));
                if (!shown.contains(wanted, Qt::CaseInsensitive)) return;
                const CellPlace place{index, row, col};
                if (!first) first = place;
                if (std::tie(index, row, col) > std::tie(from.sheet, from.row, from.col))
                    next = place;
            });
    }
    return next ? next : first;
}

}  // namespace sheet
