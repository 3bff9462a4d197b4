/*
 * Stores a worksheet's cells in rows that reach only as far as the furthest cell written, and
 * reports changes to the workbook. Cell reads go through find(), which gives null beyond what is
 * stored; cell writes go through cellAt(), which makes room and accounts for its memory. A text
 * cell holds one count on a text in the workbook's store, so every write that replaces a value has
 * to give that count back.
 */
#include "spreadsheet/model/Worksheet.h"

#include <algorithm>
#include <bit>

#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"

namespace sheet {

namespace {

// A row's first block of cells: most rows hold a few cells side by side.
constexpr std::size_t FirstRowCapacity = 8;

}  // namespace

Worksheet::Worksheet(Workbook& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

void Worksheet::setName(std::string name) {
    name_ = std::move(name);
    changed();
}

void Worksheet::RaiseOutside(int row, int col) {
    throw EOleException("Ячейка (" + std::to_string(row) + ", " + std::to_string(col) +
                        ") лежит за пределами листа: строки 1–65536, столбцы 1–256");
}

const CellSlot* Worksheet::find(int row, int col) const {
    checkCell(row, col);
    if (row > int(rows_.size())) return nullptr;
    const auto& cells = rows_[row - 1];
    if (col > int(cells.size())) return nullptr;
    return &cells[col - 1];
}

// The reference is good only until a later cellAt() lengthens the same row, which may move its
// cells.
CellSlot& Worksheet::cellAt(int row, int col) {
    checkCell(row, col);
    if (row > int(rows_.size())) {
        const std::size_t before = rows_.capacity();
        rows_.resize(row);
        owner_.tookMemory((rows_.capacity() - before) * sizeof(rows_[0]));
    }
    auto& cells = rows_[row - 1];
    if (col > int(cells.size())) {
        if (std::size_t(col) > cells.capacity()) {
            const std::size_t before = cells.capacity();
            // Room is asked for in powers of two, from 8 up: column 3 asks for 8 cells, column 20
            // for 32, and column 256 for exactly 256.
            cells.reserve(std::max(FirstRowCapacity, std::bit_ceil(std::size_t(col))));
            owner_.tookMemory((cells.capacity() - before) * sizeof(CellSlot));
        }
        cells.resize(col);
    }
    lastCol_ = std::max(lastCol_, col);
    return cells[col - 1];
}

const CellFormats& Worksheet::formats() const {
    return owner_.formats();
}

const TextStore& Worksheet::texts() const {
    return owner_.texts();
}

FormatId Worksheet::internFormat(const CellFormat& format) {
    const FormatId id = owner_.formats().intern(format);
    // Checked before any slot gets the index: 0 to MaxFormats - 1 pass.
    if (id >= CellSlot::MaxFormats) {
        throw EOleException("В книге слишком много разных форматов ячеек");
    }
    return id;
}

void Worksheet::setValue(int row, int col, const CellValue& value) {
    if (value.type == CellValue::Type::Text) {
        setText(row, col, value.text);
        return;
    }
    setNumber(row, col, value.type, value.number);
}

void Worksheet::setNumber(int row, int col, CellValue::Type type, double number) {
    CellSlot& cell = cellAt(row, col);
    // Must come before the slot is overwritten, as its old type and index tell which text to
    // release.
    releaseText(cell);
    cell.setNumber(type, number);
    changed();
}

void Worksheet::setText(int row, int col, const HashedText& text) {
    CellSlot& cell = cellAt(row, col);
    // Held before the old text goes: putting a cell's own text again keeps it.
    const TextId id = owner_.texts().acquire(text);
    releaseText(cell);
    cell.setText(id, text.text().empty());
    // No cell memory is added here; the call makes the workbook check its limit against a text
    // store that acquire() may have enlarged.
    owner_.tookMemory(0);
    changed();
}

bool Worksheet::setHeldText(int row, int col, const HashedText& text) {
    checkCell(row, col);
    // Asked before cellAt(), so a refused text leaves no new row or cell behind. The position is
    // checked earlier still, so that a bad one raises before the text gains a holder.
    const std::optional<TextId> id = owner_.texts().acquireHeld(text);
    if (!id) return false;
    CellSlot& cell = cellAt(row, col);
    releaseText(cell);
    cell.setText(*id, text.text().empty());
    changed();
    return true;
}

void Worksheet::releaseText(const CellSlot& cell) {
    if (cell.type() == CellValue::Type::Text) owner_.texts().release(cell.text());
}

// Both fields are set whatever the type, so a value that held something before keeps none of it.
void Worksheet::load(const CellSlot& cell, CellValue& value) const {
    value.type = cell.type();
    if (value.type == CellValue::Type::Text) {
        value.text.assign(owner_.texts().text(cell.text()));
        value.number = 0;
    } else {
        value.text.clear();
        value.number = cell.number();
    }
}

CellValue Worksheet::value(int row, int col) const {
    CellValue value;
    if (const CellSlot* cell = find(row, col)) load(*cell, value);
    return value;
}

const CellFormat& Worksheet::format(int row, int col) const {
    return formats()[formatId(row, col)];
}

FormatId Worksheet::formatId(int row, int col) const {
    const CellSlot* cell = find(row, col);
    return cell ? cell->format() : CellFormats::Default;
}

void Worksheet::setFormatId(int row, int col, FormatId id) {
    cellAt(row, col).setFormat(id);
    changed();
}

// Writing column 5 of a new row also makes slots for columns 1 to 4; empty() tells those from
// cells that hold something.
bool Worksheet::holds(int row, int col) const {
    const CellSlot* cell = find(row, col);
    return cell && !cell->empty();
}

void Worksheet::setColumnWidth(int col, double width) {
    // Row 1 is always inside the sheet, so this tests the column alone.
    checkCell(1, col);
    columnWidths_[col] = width;
    changed();
}

void Worksheet::clearColumnWidth(int col) {
    checkCell(1, col);
    columnWidths_.erase(col);
    changed();
}

void Worksheet::setRowHeight(int row, double height) {
    checkCell(row, 1);
    rowHeights_[row] = height;
    changed();
}

void Worksheet::merge(const CellRange& range) {
    merges_.removeOverlapping(range);
    // A single cell is not stored as a merge: merging one only removes the merges that overlap it.
    if (range.row1 != range.row2 || range.col1 != range.col2) merges_.add(range);
    changed();
}

void Worksheet::addMerge(const CellRange& range) {
    merges_.add(range);
    changed();
}

void Worksheet::setPrintTitles(std::optional<RowSpan> rows) {
    if (rows) {
        checkCell(rows->first, 1);
        checkCell(rows->last, 1);
        // The span is kept in rising order: 5 to 2 becomes 2 to 5.
        if (rows->last < rows->first) std::swap(rows->first, rows->last);
    }
    printTitles_ = rows;
    changed();
}

void Worksheet::setPageSetup(const PageSetup& setup) {
    // Setting an equal setup must not count as a change, or it would mark the workbook changed.
    if (setup == pageSetup_) return;
    pageSetup_ = setup;
    changed();
}

void Worksheet::changed() {
    owner_.notifyChanged();
}

}  // namespace sheet
