#include "spreadsheet/xls/SheetWriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "spreadsheet/xls/CellRecords.h"
#include "spreadsheet/xls/FormatLimitError.h"

namespace xls {

namespace {

constexpr double MaxColumnWidth = 255;           // characters
constexpr double MaxRowHeight = 409;             // points
constexpr std::uint16_t DefaultRowHeight = 255;  // twips: 12.75 points
constexpr int RowsPerBlock = 32;
constexpr std::size_t MaxMergesPerRecord = 1027;

struct CellRef {
    int row;
    int col;
    const sheet::Cell* cell;
};

// A row that gets a ROW record: it holds cells, or its height was set.
struct RowEntry {
    int row;
    std::size_t firstCell, endCell;  // its cells in the sheet's cell list; empty where it has none
    const double* height;
};

std::vector<RowEntry> RowEntries(const std::vector<CellRef>& cells,
                                 const std::map<int, double>& heights) {
    std::vector<RowEntry> rows;
    auto height = heights.begin();
    auto addHeightsBefore = [&](int row, std::size_t cell) {
        for (; height != heights.end() && height->first < row; ++height) {
            rows.push_back({height->first, cell, cell, &height->second});
        }
    };
    for (std::size_t i = 0; i < cells.size();) {
        const int row = cells[i].row;
        addHeightsBefore(row, i);
        RowEntry entry{row, i, i, nullptr};
        while (i < cells.size() && cells[i].row == row)
            ++i;
        entry.endCell = i;
        if (height != heights.end() && height->first == row) entry.height = &(height++)->second;
        rows.push_back(entry);
    }
    addHeightsBefore(sheet::Worksheet::MaxRows + 1, cells.size());
    return rows;
}

// COLINFO: first and last column (2 each), width in 1/256 of a character (2), XF (2),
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
        body.u16(std::uint16_t(std::lround(width * 256)));
        body.u16(FormatTable::DefaultXf);
        body.u16(width == 0 ? 0x0003 : 0x0002);
        body.u16(0);
        sink.record(rec::ColInfo, body);
    }
}

// DIMENSIONS: first row (4), last row + 1 (4), first column (2), last column + 1 (2),
// reserved (2); all 0 for a sheet without cells.
void WriteDimensions(RecordSink& sink, const std::vector<CellRef>& cells) {
    ByteBuffer body;
    if (cells.empty()) {
        body.u32(0);
        body.u32(0);
        body.u16(0);
        body.u16(0);
    } else {
        auto [minCol, maxCol] =
            std::minmax_element(cells.begin(), cells.end(),
                                [](const CellRef& a, const CellRef& b) { return a.col < b.col; });
        body.u32(std::uint32_t(cells.front().row - 1));
        body.u32(std::uint32_t(cells.back().row));
        body.u16(std::uint16_t(minCol->col - 1));
        body.u16(std::uint16_t(maxCol->col));
    }
    body.u16(0);
    sink.record(rec::Dimensions, body);
}

// ROW: row (2), first column, last column + 1 of its cells (2 each), height in twips (2),
// reserved (4), options (2: bit 5 hidden, bit 6 height set by the user, bit 8 always set),
// default XF and more options (2: 0x000F, no row format).
void WriteRow(RecordSink& sink, const RowEntry& entry, const std::vector<CellRef>& cells) {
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
    if (entry.firstCell == entry.endCell) {
        body.u16(0);
        body.u16(0);
    } else {
        body.u16(std::uint16_t(cells[entry.firstCell].col - 1));
        body.u16(std::uint16_t(cells[entry.endCell - 1].col));
    }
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

void WriteRowBlocks(RecordSink& sink, const std::vector<CellRef>& cells,
                    const std::vector<RowEntry>& rows, FormatTable& formats,
                    SharedStrings& strings) {
    for (std::size_t first = 0; first < rows.size();) {
        const int block = (rows[first].row - 1) / RowsPerBlock;
        std::size_t end = first;
        while (end < rows.size() && (rows[end].row - 1) / RowsPerBlock == block)
            ++end;
        for (std::size_t i = first; i < end; ++i)
            WriteRow(sink, rows[i], cells);
        for (std::size_t i = rows[first].firstCell; i < rows[end - 1].endCell; ++i) {
            const CellRef& ref = cells[i];
            try {
                WriteCell(sink, ref.row, ref.col, *ref.cell, formats, strings);
            } catch (const FormatLimitError& error) {
                throw FormatLimitError("ячейка " + sheet::ColumnName(ref.col) +
                                       std::to_string(ref.row) + ": " + error.what());
            }
        }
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

void WriteSheet(RecordSink& sink, const sheet::Worksheet& sheet, bool active, FormatTable& formats,
                SharedStrings& strings) {
    std::vector<CellRef> cells;
    sheet.forEachCell([&](int row, int col, const sheet::Cell& cell) {
        if (HasRecord(cell)) cells.push_back({row, col, &cell});
    });
    const std::vector<RowEntry> rows = RowEntries(cells, sheet.rowHeights());

    WriteBof(sink, BofWorksheet);
    WriteColumnWidths(sink, sheet.columnWidths());
    WriteDimensions(sink, cells);
    WriteRowBlocks(sink, cells, rows, formats, strings);
    WriteWindow2(sink, active);
    WriteMergedCells(sink, sheet.merges());
    WriteEof(sink);
}

}  // namespace xls
