#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace xls {

// Sheet index (in the order of the BOUNDSHEET records), row and column from 0.
constexpr std::uint64_t CellKey(std::uint32_t sheet, std::uint32_t row, std::uint32_t col) {
    return std::uint64_t(sheet) << 40 | std::uint64_t(row) << 20 | col;
}

// The values of BOOLERR cells by CellKey, at eight bytes a cell: booleans, and error values
// as their texts ("#DIV/0!" …). Cells are added in any order; after seal() they are looked up.
// Where a cell is given twice, the one given last counts, as it does for freexl's grid.
class BoolErrCells {
public:
    void reserve(std::size_t count) { entries_.reserve(count); }
    void addBool(std::uint64_t key, bool value);
    // Error codes of the format only: #NULL! #DIV/0! #VALUE! #REF! #NAME? #NUM! #N/A.
    void addError(std::uint64_t key, std::uint8_t code);
    void seal();

    std::size_t size() const { return entries_.size(); }
    std::optional<sheet::CellValue> find(std::uint64_t key) const;

private:
    // The key (below 2^48 for a sheet index below 256) in the high bits; then whether it is
    // an error (bit 7) and the value or error code (bits 0 to 6).
    std::vector<std::uint64_t> entries_;
};

}  // namespace xls
