#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace sheet {

class Workbook;

// One worksheet: typed cells with their formats, column widths, row heights, merged ranges.
class Worksheet {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxCols = 256;

    explicit Worksheet(Workbook* owner, std::string name);

    const std::string& name() const { return name_; }
    void setName(std::string name);

    // The cell, or nullptr when nothing was ever put there. Rows and columns from 1.
    const Cell* find(int row, int col) const;
    // Raise EOleException for a cell outside 1..MaxRows, 1..MaxCols.
    void setValue(int row, int col, CellValue value);
    CellValue value(int row, int col) const;
    // Changes the cell's format in place through `edit`.
    template <typename Edit>
    void editFormat(int row, int col, Edit&& edit) {
        edit(cellAt(row, col).format);
        changed();
    }

    // Column widths in character units, row heights in points; only those set.
    const std::map<int, double>& columnWidths() const { return columnWidths_; }
    const std::map<int, double>& rowHeights() const { return rowHeights_; }
    void setColumnWidth(int col, double width);
    void setRowHeight(int row, double height);

    const std::vector<CellRange>& merges() const { return merges_; }
    // Merging a range that overlaps an earlier merge replaces that one.
    void merge(const CellRange& range);
    // The merged range that holds the cell, if any.
    const CellRange* mergeAt(int row, int col) const;

    // The rows repeated at the top of every printed page, if any.
    const std::optional<RowSpan>& printTitles() const { return printTitles_; }
    void setPrintTitles(std::optional<RowSpan> rows);

    // The last row and column that hold a cell (0 when there is none).
    int lastRow() const { return int(rows_.size()); }
    int lastCol() const { return lastCol_; }
    // Every cell that holds a value or a format, row by row, column by column.
    template <typename Visit>
    void forEachCell(Visit&& visit) const {
        for (int r = 0; r < int(rows_.size()); ++r) {
            const auto& row = rows_[r];
            for (int c = 0; c < int(row.size()); ++c) {
                if (!row[c].empty()) visit(r + 1, c + 1, row[c]);
            }
        }
    }

    static void checkCell(int row, int col);

private:
    Cell& cellAt(int row, int col);
    void changed();

    Workbook* owner_;
    std::string name_;
    std::vector<std::vector<Cell>> rows_;
    int lastCol_ = 0;
    std::map<int, double> columnWidths_;
    std::map<int, double> rowHeights_;
    std::vector<CellRange> merges_;
    std::optional<RowSpan> printTitles_;
};

}  // namespace sheet
