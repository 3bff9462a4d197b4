#include "spreadsheet/xls/write/SheetWriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "spreadsheet/files/ColumnWidths.h"
#include "spreadsheet/xls/write/CellRecords.h"
#include "spreadsheet/xls/write/FormatLimitError.h"
#include "spreadsheet/xls/write/PageRecords.h"

namespace xls {

namespace {

constexpr double MaxColumnWidth = 255;           // characters
constexpr double MaxRowHeight = 409;             // points
constexpr std::uint16_t DefaultRowHeight = 255;  // twips: 12.75 points
constexpr int RowsPerBlock = 32;
constexpr std::size_t MaxMergesPerRecord = 1027;

// A row that gets a ROW record: it holds cells, or its height was set.
struct RowEntry {
    int row;
    int firstCol = 0, endCol = 0;  // its cells' first column and last column + 1; 0 for none
    const double* height = nullptr;
};

// The rows and columns the sheet's cell records cover.
struct SheetCells {
    std::vector<RowEntry> rows;  // by row
    int firstCol = 0, endCol = 0;
    int firstRow = 0, endRow = 0;
    bool empty() const { return endCol == 0; }
};

SheetCells CellRows(const sheet::Worksheet& sheet) {
    SheetCells cells;
    std::vector<RowEntry> withCells;
    sheet.forEachCellView(1, sheet::Worksheet::MaxRows,
                          [&](int row, int col, const sheet::CellView& cell) {
                              if (!HasRecord(cell)) return;
                              if (withCells.empty() || withCells.back().row != row) {
                                  withCells.push_back({row, col, col + 1});
                              } else {
                                  withCells.back().endCol = col + 1;
                              }
                              cells.firstCol = cells.empty() ? col : std::min(cells.firstCol, col);
                              cells.endCol = std::max(cells.endCol, col + 1);
                          });
    if (!withCells.empty()) {
        cells.firstRow = withCells.front().row;
        cells.endRow = withCells.back().row + 1;
    }

    const std::map<int, double>& heights = sheet.rowHeights();
    cells.rows.reserve(withCells.size() + heights.size());
    auto height = heights.begin();
    auto addHeightsBefore = [&](int row) {
        for (; height != heights.end() && height->first < row; ++height) {
            cells.rows.push_back({height->first, 0, 0, &height->second});
        }
    };
    for (RowEntry entry : withCells) {
        addHeightsBefore(entry.row);
        if (height != heights.end() && height->first == entry.row)
            entry.height = &(height++)->second;
        cells.rows.push_back(entry);
    }
    addHeightsBefore(sheet::Worksheet::MaxRows + 1);
    return cells;
}

// COLINFO: first and last column (2 each), width in 1/256 of a character with the cell's
// padding (2), XF (2),
// options (2: bit 0 hidden, bit 1 width set by the user), reserved (2).
void WriteColumnWidths(RecordSink& sink, const std::map<int, double>& widths) {
    for (const auto& [col, width] : widths) {
        if (!(width >= 0 && width <= MaxColumnWidth)) {
            throw FormatLimitError("ширина столбца " + sheet::ColumnName(col) +
                                   " вне пределов 0–255");
        }
        ByteBuffer body;
        body.u16(std::uint16_t(col - 1));
        body.u16(std::uint16_t(col - 1));
        body.u16(std::uint16_t(std::lround(sheetfiles::FileWidthOfColumnWidth(width) * 256)));
        body.u16(FormatTable::DefaultXf);
        body.u16(width == 0 ? 0x0003 : 0x0002);
        body.u16(0);
        sink.record(rec::ColInfo, body);
    }
}

// DIMENSIONS: first row (4), last row + 1 (4), first column (2), last column + 1 (2),
// reserved (2); all 0 for a sheet without cells.
void WriteDimensions(RecordSink& sink, const SheetCells& cells) {
    ByteBuffer body;
    if (cells.empty()) {
        body.u32(0);
        body.u32(0);
        body.u16(0);
        body.u16(0);
    } else {
        body.u32(std::uint32_t(cells.firstRow - 1));
        body.u32(std::uint32_t(cells.endRow - 1));
        body.u16(std::uint16_t(cells.firstCol - 1));
        body.u16(std::uint16_t(cells.endCol - 1));
    }
    body.u16(0);
    sink.record(rec::Dimensions, body);
}

// ROW: row (2), first column, last column + 1 of its cells (2 each), height in twips (2),
// reserved (4), options (2: bit 5 hidden, bit 6 height set by the user, bit 8 always set),
// default XF and more options (2: 0x000F, no row format).
void WriteRow(RecordSink& sink, const RowEntry& entry) {
    std::uint16_t height = DefaultRowHeight;
    std::uint16_t options = 0x0100;
    if (entry.height) {
        if (!(*entry.height >= 0 && *entry.height <= MaxRowHeight)) {
            throw FormatLimitError("высота строки " + std::to_string(entry.row) +
                                   " вне пределов 0–409");
        }
        height = std::uint16_t(std::lround(*entry.height * 20));
        options |= height == 0 ? 0x0060 : 0x0040;
    }
    ByteBuffer body;
    body.u16(std::uint16_t(entry.row - 1));
    body.u16(std::uint16_t(entry.firstCol == 0 ? 0 : entry.firstCol - 1));
    body.u16(std::uint16_t(entry.endCol == 0 ? 0 : entry.endCol - 1));
    body.u16(height);
    body.u32(0);
    body.u16(options);
    body.u16(FormatTable::DefaultXf);
    sink.record(rec::Row, body);
}

// WINDOW2: options (2: grid lines, headers, zeros, automatic grid colour, outline symbols;
// bit 9 selected, bit 10 shown), first visible row and column (2 each), grid colour (2),
// reserved (2), zoom of the page-break preview and of the normal view (2 each), reserved (4).
void WriteWindow2(RecordSink& sink, bool active) {
    ByteBuffer body;
    body.u16(active ? 0x06B6 : 0x00B6);
    body.u16(0);
    body.u16(0);
    body.u16(64);
    body.u16(0);
    body.u16(0);
    body.u16(0);
    body.u32(0);
    sink.record(rec::Window2, body);
}

// Every cell of the rows firstRow to lastRow that becomes a record, as
// write(row, col, cell, xf); a FormatLimitError names the cell.
template <typename Write>
void ForEachRecordCell(const sheet::Worksheet& sheet, int firstRow, int lastRow,
                       FormatTable& formats, Write&& write) {
    sheet.forEachCellView(firstRow, lastRow, [&](int row, int col, const sheet::CellView& cell) {
        if (!HasRecord(cell)) return;
        try {
            write(row, col, cell, CellXf(formats, cell));
        } catch (const FormatLimitError& error) {
            throw FormatLimitError("ячейка " + sheet::ColumnName(col) + std::to_string(row) + ": " +
                                   error.what());
        }
    });
}

// A text value that goes into the shared strings: not the empty text.
bool IsSharedText(const sheet::CellView& cell) {
    return cell.type == sheet::CellValue::Type::Text && !cell.emptyText;
}

void WriteRowBlocks(RecordSink& sink, const sheet::Worksheet& sheet,
                    const std::vector<RowEntry>& rows, FormatTable& formats,
                    const SheetTexts& texts) {
    auto text = texts.begin();
    for (std::size_t first = 0; first < rows.size();) {
        const int block = (rows[first].row - 1) / RowsPerBlock;
        std::size_t end = first;
        while (end < rows.size() && (rows[end].row - 1) / RowsPerBlock == block)
            ++end;
        for (std::size_t i = first; i < end; ++i)
            WriteRow(sink, rows[i]);
        ForEachRecordCell(sheet, rows[first].row, rows[end - 1].row, formats,
                          [&](int row, int col, const sheet::CellView& cell, std::uint16_t xf) {
                              WriteCell(sink, row, col, cell, xf, IsSharedText(cell) ? *text++ : 0);
                          });
        first = end;
    }
}

}  // namespace

void WriteMergedCells(RecordSink& sink, const std::vector<sheet::CellRange>& ranges) {
    for (std::size_t first = 0; first < ranges.size(); first += MaxMergesPerRecord) {
        const std::size_t count = std::min(MaxMergesPerRecord, ranges.size() - first);
        ByteBuffer body;
        body.u16(std::uint16_t(count));
        for (std::size_t i = first; i < first + count; ++i) {
            body.u16(std::uint16_t(ranges[i].row1 - 1));
            body.u16(std::uint16_t(ranges[i].row2 - 1));
            body.u16(std::uint16_t(ranges[i].col1 - 1));
            body.u16(std::uint16_t(ranges[i].col2 - 1));
        }
        sink.record(rec::MergedCells, body);
    }
}

SheetTexts AddSheetCells(const sheet::Worksheet& sheet, FormatTable& formats,
                         SharedStrings& strings) {
    SheetTexts texts;
    ForEachRecordCell(sheet, 1, sheet::Worksheet::MaxRows, formats,
                      [&](int, int, const sheet::CellView& cell, std::uint16_t) {
                          if (IsSharedText(cell))
                              texts.push_back(strings.add(cell.textId, cell.texts));
                      });
    return texts;
}

void WriteSheet(RecordSink& sink, const sheet::Worksheet& sheet, bool active, FormatTable& formats,
                const SheetTexts& texts) {
    const SheetCells cells = CellRows(sheet);

    WriteBof(sink, BofWorksheet);
    WritePageSetup(sink, sheet.pageSetup());
    WriteColumnWidths(sink, sheet.columnWidths());
    WriteDimensions(sink, cells);
    WriteRowBlocks(sink, sheet, cells.rows, formats, texts);
    WriteWindow2(sink, active);
    WriteMergedCells(sink, sheet.merges());
    WriteEof(sink);
}

}  // namespace xls
