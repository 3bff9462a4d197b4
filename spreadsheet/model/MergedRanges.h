#pragma once

#include <cstdint>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace sheet {

// A worksheet's merged ranges, which never overlap, in the order they were merged, with where
// they lie: the grid is cut into tiles of 256 rows by 16 columns, each listing the ranges that
// reach into it. The range holding a cell is told, and a range is added, in time bounded
// whatever the number of ranges: a tile lists at most half its cells.
class MergedRanges {
public:
    const std::vector<CellRange>& all() const { return ranges_; }
    // The range holding the cell, if any.
    const CellRange* at(int row, int col) const;
    // Adds a range of more than one cell that overlaps none of the ranges.
    void add(const CellRange& range);
    // Removes the ranges that overlap `range`, in time bounded by the tiles it covers when
    // there are none.
    void removeOverlapping(const CellRange& range);
    // The lowest row a range takes, 0 for none.
    int lastRow() const { return lastRow_; }

private:
    static constexpr int TileRows = 256;
    static constexpr int TileCols = 16;

    // Calls visit(tile) for the index of each tile the range reaches into.
    template <typename Visit>
    static void forEachTile(const CellRange& range, Visit&& visit);
    void index(std::uint32_t which);

    std::vector<CellRange> ranges_;
    std::vector<std::vector<std::uint32_t>> tiles_;  // by tile, row of tiles after row of tiles
    int lastRow_ = 0;
};

}  // namespace sheet
