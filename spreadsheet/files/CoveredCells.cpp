/*
 * Keeps a mask of taken columns for each row and, joined together, for each block of 256 rows, so
 * that a tall range is tested mostly by blocks. take() sets both levels at once, because
 * overlaps() skips the rows of a block whose mask is clear. Ranges must have their corners in
 * order, count from 1 and stay within 256 columns, as no bounds are tested here.
 */
#include "spreadsheet/files/CoveredCells.h"

#include <algorithm>

namespace sheetfiles {

CoveredCells::Columns CoveredCells::columnsOf(const sheet::CellRange& range) {
    Columns columns{};
    // Column 65 is bit 0 of the second word.
    for (int col = range.col1; col <= range.col2; ++col)
        columns[std::size_t(col - 1) / 64] |= std::uint64_t(1) << ((col - 1) % 64);
    return columns;
}

bool CoveredCells::meet(const Columns& a, const Columns& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] & b[i]) return true;
    }
    return false;
}

bool CoveredCells::rowsMeet(int first, int last, const Columns& columns) const {
    // Rows past the last one taken are free and have no mask.
    last = std::min(last, int(rows_.size()));
    for (int row = first; row <= last; ++row) {
        if (meet(rows_[std::size_t(row - 1)], columns)) return true;
    }
    return false;
}

bool CoveredCells::overlaps(const sheet::CellRange& range) const {
    const Columns columns = columnsOf(range);
    // Rows 200 to 600 span blocks 0 to 2: rows 200 to 256 are tested singly, block 1 as a whole,
    // then rows 513 to 600.
    const int firstBlock = (range.row1 - 1) / BlockRows;
    const int lastBlock = (range.row2 - 1) / BlockRows;
    if (firstBlock == lastBlock) return rowsMeet(range.row1, range.row2, columns);
    // Blocks the range spans whole are told by their rows together; only the rows of the
    // blocks at its two ends are looked at one by one.
    if (rowsMeet(range.row1, (firstBlock + 1) * BlockRows, columns)) return true;
    for (int block = firstBlock + 1; block < lastBlock && block < int(blocks_.size()); ++block) {
        if (meet(blocks_[std::size_t(block)], columns)) return true;
    }
    return rowsMeet(lastBlock * BlockRows + 1, range.row2, columns);
}

void CoveredCells::take(const sheet::CellRange& range) {
    const Columns columns = columnsOf(range);
    if (int(rows_.size()) < range.row2) rows_.resize(std::size_t(range.row2));
    const std::size_t blocks = std::size_t((range.row2 - 1) / BlockRows + 1);
    if (blocks_.size() < blocks) blocks_.resize(blocks);
    for (int row = range.row1; row <= range.row2; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            rows_[std::size_t(row - 1)][i] |= columns[i];
            blocks_[std::size_t((row - 1) / BlockRows)][i] |= columns[i];
        }
    }
}

}  // namespace sheetfiles
