#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace sheetfiles {

// The cells that a sheet's merged ranges take, as a reader meets the ranges: whether a range
// would take a cell an earlier one took is told in time bounded whatever the range's size (a
// few hundred rows' worth of checks at most), and taking a range costs the rows it spans,
// which the ranges taken, never overlapping, keep within the grid's cells.
class CoveredCells {
public:
    bool overlaps(const sheet::CellRange& range) const;
    void take(const sheet::CellRange& range);

private:
    using Columns = std::array<std::uint64_t, 4>;  // a bit for each of the 256 columns
    static constexpr int BlockRows = 256;

    static Columns columnsOf(const sheet::CellRange& range);
    static bool meet(const Columns& a, const Columns& b);
    bool rowsMeet(int first, int last, const Columns& columns) const;

    std::vector<Columns> rows_;    // by row from 1 (at 0), as far as the ranges taken reach
    std::vector<Columns> blocks_;  // the rows of each block of BlockRows together
};

}  // namespace sheetfiles
