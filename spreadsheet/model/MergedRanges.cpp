/*
 * Keeps merged ranges in one list and, for each tile of the grid, the list positions of the ranges
 * that reach into it. Lookups and overlap checks read only the tiles concerned. Positions change
 * when ranges are erased, so a removal rebuilds the whole index. A pointer returned by a lookup
 * points into the list and does not outlast a change to it.
 */
#include "spreadsheet/model/MergedRanges.h"

#include <algorithm>

#include "spreadsheet/model/Worksheet.h"

namespace sheet {

namespace {

bool Overlap(const CellRange& a, const CellRange& b) {
    return !(a.row2 < b.row1 || a.row1 > b.row2 || a.col2 < b.col1 || a.col1 > b.col2);
}

}  // namespace

template <typename Visit>
void MergedRanges::forEachTile(const CellRange& range, Visit&& visit) {
    // Cell (300, 20) gives tile row 299 / 256 = 1 and tile column 19 / 16 = 1, hence tile
    // tilesAcross + 1.
    constexpr int tilesAcross = Worksheet::MaxCols / TileCols;
    for (int tileRow = (range.row1 - 1) / TileRows; tileRow <= (range.row2 - 1) / TileRows;
         ++tileRow) {
        for (int tileCol = (range.col1 - 1) / TileCols; tileCol <= (range.col2 - 1) / TileCols;
             ++tileCol) {
            visit(std::size_t(tileRow * tilesAcross + tileCol));
        }
    }
}

const CellRange* MergedRanges::at(int row, int col) const {
    // With no ranges lastRow_ is 0, so this also returns before the still unallocated tiles_ is
    // read.
    if (row > lastRow_ || !Worksheet::isCell(row, col)) return nullptr;
    const CellRange* found = nullptr;
    forEachTile(CellRange{row, col, row, col}, [&](std::size_t tile) {
        for (const std::uint32_t which : tiles_[tile]) {
            if (ranges_[which].contains(row, col)) found = &ranges_[which];
        }
    });
    return found;
}

void MergedRanges::index(std::uint32_t which) {
    // The tile table is allocated with the first range, so sheets without merges do not pay for
    // it.
    if (tiles_.empty()) {
        tiles_.resize(std::size_t(Worksheet::MaxRows / TileRows) *
                      std::size_t(Worksheet::MaxCols / TileCols));
    }
    forEachTile(ranges_[which], [&](std::size_t tile) { tiles_[tile].push_back(which); });
}

void MergedRanges::add(const CellRange& range) {
    ranges_.push_back(range);
    index(std::uint32_t(ranges_.size() - 1));
    lastRow_ = std::max(lastRow_, range.row2);
}

void MergedRanges::removeOverlapping(const CellRange& range) {
    if (tiles_.empty()) return;
    bool any = false;
    forEachTile(range, [&](std::size_t tile) {
        for (const std::uint32_t which : tiles_[tile])
            any = any || Overlap(ranges_[which], range);
    });
    if (!any) return;
    std::erase_if(ranges_, [&](const CellRange& other) { return Overlap(other, range); });
    // Clearing the tiles keeps the table allocated for the indexing below.
    for (std::vector<std::uint32_t>& tile : tiles_)
        tile.clear();
    lastRow_ = 0;
    for (std::uint32_t which = 0; which < ranges_.size(); ++which) {
        index(which);
        lastRow_ = std::max(lastRow_, ranges_[which].row2);
    }
}

}  // namespace sheet
