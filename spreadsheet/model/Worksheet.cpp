#include "spreadsheet/model/Worksheet.h"

#include <algorithm>

#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"

namespace sheet {

Worksheet::Worksheet(Workbook* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void Worksheet::setName(std::string name) {
    name_ = std::move(name);
    changed();
}

void Worksheet::checkCell(int row, int col) {
    if (row < 1 || row > MaxRows || col < 1 || col > MaxCols) {
        throw EOleException("Ячейка (" + std::to_string(row) + ", " + std::to_string(col) +
                            ") лежит за пределами листа: строки 1–65536, столбцы 1–256");
    }
}

const Cell* Worksheet::find(int row, int col) const {
    if (row < 1 || col < 1 || row > int(rows_.size())) return nullptr;
    const auto& cells = rows_[row - 1];
    if (col > int(cells.size())) return nullptr;
    return &cells[col - 1];
}

Cell& Worksheet::cellAt(int row, int col) {
    checkCell(row, col);
    if (row > int(rows_.size())) rows_.resize(row);
    auto& cells = rows_[row - 1];
    if (col > int(cells.size())) cells.resize(col);
    lastCol_ = std::max(lastCol_, col);
    return cells[col - 1];
}

void Worksheet::setValue(int row, int col, CellValue value) {
    cellAt(row, col).value = std::move(value);
    changed();
}

CellValue Worksheet::value(int row, int col) const {
    checkCell(row, col);
    const Cell* cell = find(row, col);
    return cell ? cell->value : CellValue{};
}

void Worksheet::setColumnWidth(int col, double width) {
    checkCell(1, col);
    columnWidths_[col] = width;
    changed();
}

void Worksheet::setRowHeight(int row, double height) {
    checkCell(row, 1);
    rowHeights_[row] = height;
    changed();
}

void Worksheet::merge(const CellRange& range) {
    auto overlaps = [&](const CellRange& other) {
        return !(other.row2 < range.row1 || other.row1 > range.row2 || other.col2 < range.col1 ||
                 other.col1 > range.col2);
    };
    std::erase_if(merges_, overlaps);
    if (range.row1 != range.row2 || range.col1 != range.col2) merges_.push_back(range);
    changed();
}

void Worksheet::setPrintTitles(std::optional<RowSpan> rows) {
    if (rows) {
        checkCell(rows->first, 1);
        checkCell(rows->last, 1);
        if (rows->last < rows->first) std::swap(rows->first, rows->last);
    }
    printTitles_ = rows;
    changed();
}

const CellRange* Worksheet::mergeAt(int row, int col) const {
    for (const auto& range : merges_) {
        if (range.contains(row, col)) return &range;
    }
    return nullptr;
}

void Worksheet::changed() {
    if (owner_) owner_->notifyChanged();
}

}  // namespace sheet
