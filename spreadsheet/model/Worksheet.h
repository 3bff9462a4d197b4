#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "spreadsheet/model/Cell.h"
#include "spreadsheet/model/CellFormats.h"
#include "spreadsheet/model/CellSlot.h"
#include "spreadsheet/model/MergedRanges.h"
#include "spreadsheet/model/PageSetup.h"

namespace sheet {

class Workbook;

// A cell as Worksheet::forEachCellView shows it, its text not copied: valid during the visit.
struct CellView {
    CellValue::Type type;
    double number;      // Int, Double, Date, Bool
    TextId textId;      // Text: its index in the workbook's store, one a distinct text
    bool emptyText;     // Text: whether the text is empty
    FormatId formatId;  // the format's index in the workbook's table
    const CellFormat& format;
    const TextStore& texts;

    // Text: the text as it lies in the store, read only when asked for: a writer that refers
    // to texts by their index reads each distinct text once, not once a cell.
    std::string_view text() const {
        return type == CellValue::Type::Text ? texts.text(textId) : std::string_view();
    }
};

// One worksheet: typed cells with their formats, column widths, row heights, merged ranges.
// A cell keeps its value and the index of its format in the workbook's table (CellSlot);
// texts live in the workbook's text store.
class Worksheet {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxCols = 256;

    Worksheet(Workbook& owner, std::string name);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);

    // Rows and columns from 1; a cell outside 1..MaxRows, 1..MaxCols raises EOleException.
    void setValue(int row, int col, const CellValue& value);
    // The same for a value of any other type (Int, Double, Date, Bool as 1 or 0, or Empty),
    // without making a CellValue of it.
    void setNumber(int row, int col, CellValue::Type type, double number);
    // The same for a text value.
    void setText(int row, int col, std::string_view text) { setText(row, col, HashedText(text)); }
    void setText(int row, int col, const HashedText& text);
    // The same for a text that some cell of the workbook holds already, which is UTF-8 then
    // whatever its source; false, changing nothing, for any other text. A text refused and
    // then put by setText is hashed once when both are given the same HashedText.
    bool setHeldText(int row, int col, std::string_view text) {
        return setHeldText(row, col, HashedText(text));
    }
    bool setHeldText(int row, int col, const HashedText& text);
    CellValue value(int row, int col) const;
    // The cell's format; the empty format where none was set.
    const CellFormat& format(int row, int col) const;
    // The format's index in the workbook's table (Workbook::formats()).
    FormatId formatId(int row, int col) const;
    // Whether the cell holds a value or a format.
    bool holds(int row, int col) const;
    // Gives the cell the format of index `id` in the workbook's table, as a reader of a file
    // does for each cell of a format it interned once.
    void setFormatId(int row, int col, FormatId id);
    // Changes the cell's format through `edit`, which gets a copy of it to change.
    template <typename Edit>
    void editFormat(int row, int col, Edit&& edit) {
        CellSlot& cell = cellAt(row, col);
        CellFormat format = formats()[cell.format()];
        edit(format);
        cell.setFormat(internFormat(format));
        changed();
    }

    // Column widths in character units, row heights in points; only those set.
    const std::map<int, double>& columnWidths() const { return columnWidths_; }
    const std::map<int, double>& rowHeights() const { return rowHeights_; }
    void setColumnWidth(int col, double width);
    // The column takes the default width again.
    void clearColumnWidth(int col);
    void setRowHeight(int row, double height);

    const std::vector<CellRange>& merges() const { return merges_.all(); }
    // Merging a range that overlaps an earlier merge replaces that one.
    void merge(const CellRange& range);
    // Merges a range of more than one cell that the caller knows to overlap no merged range
    // (a reader that tracks them), at once however many there are.
    void addMerge(const CellRange& range);
    // The merged range that holds the cell, if any, told at once however many there are.
    const CellRange* mergeAt(int row, int col) const { return merges_.at(row, col); }
    // True when no merged range takes the row or any below it.
    bool belowMerges(int row) const { return row > merges_.lastRow(); }

    // The rows repeated at the top of every printed page, if any.
    const std::optional<RowSpan>& printTitles() const { return printTitles_; }
    void setPrintTitles(std::optional<RowSpan> rows);
    // How the worksheet prints.
    const PageSetup& pageSetup() const { return pageSetup_; }
    void setPageSetup(const PageSetup& setup);

    // The last row and column that hold a cell (0 when there is none).
    int lastRow() const { return int(rows_.size()); }
    int lastCol() const { return lastCol_; }
    // Every cell that holds a value or a format, row by row, column by column, as
    // visit(int row, int col, const CellValue& value, const CellFormat& format). The value
    // is the visit's own only until the next cell.
    template <typename Visit>
    void forEachCell(Visit&& visit) const {
        forEachCell(1, MaxRows, visit);
    }
    // The same for the rows firstRow to lastRow alone.
    template <typename Visit>
    void forEachCell(int firstRow, int lastRow, Visit&& visit) const {
        CellValue value;
        forEachCellView(firstRow, lastRow, [&](int row, int col, const CellView& cell) {
            value.type = cell.type;
            value.number = cell.number;
            value.text.assign(cell.text());
            visit(row, col, std::as_const(value), cell.format);
        });
    }
    // The same as visit(int row, int col, const CellView& cell), without copying texts: for
    // writers of whole sheets.
    template <typename Visit>
    void forEachCellView(int firstRow, int lastRow, Visit&& visit) const {
        const CellFormats& table = formats();
        const TextStore& store = texts();
        const int endRow = std::min(lastRow, int(rows_.size()));
        for (int r = std::max(firstRow, 1); r <= endRow; ++r) {
            const std::vector<CellSlot>& cells = rows_[r - 1];
            for (int c = 0; c < int(cells.size()); ++c) {
                const CellSlot& cell = cells[c];
                if (cell.empty()) continue;
                const bool text = cell.type() == CellValue::Type::Text;
                const CellView view{cell.type(),
                                    text ? 0 : cell.number(),
                                    text ? cell.text() : 0,
                                    text && cell.emptyText(),
                                    cell.format(),
                                    table[cell.format()],
                                    store};
                visit(r, c + 1, view);
            }
        }
    }

    // True for a cell inside the sheet.
    static bool isCell(int row, int col) {
        return row >= 1 && row <= MaxRows && col >= 1 && col <= MaxCols;
    }
    // EOleException for a cell outside the sheet.
    static void checkCell(int row, int col) {
        if (!isCell(row, col)) RaiseOutside(row, col);
    }

private:
    [[noreturn]] static void RaiseOutside(int row, int col);
    const CellSlot* find(int row, int col) const;
    CellSlot& cellAt(int row, int col);
    const CellFormats& formats() const;
    const TextStore& texts() const;
    FormatId internFormat(const CellFormat& format);
    void load(const CellSlot& cell, CellValue& value) const;
    void releaseText(const CellSlot& cell);
    void changed();

    Workbook& owner_;
    std::string name_;
    std::vector<std::vector<CellSlot>> rows_;
    int lastCol_ = 0;
    std::map<int, double> columnWidths_;
    std::map<int, double> rowHeights_;
    MergedRanges merges_;
    std::optional<RowSpan> printTitles_;
    PageSetup pageSetup_;
};

}  // namespace sheet
