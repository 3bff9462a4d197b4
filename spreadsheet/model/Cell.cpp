/*
 * Turns "A1" addresses into numeric ranges and back. ParseRange reads one or two references
 * through parseReference, which moves a shared position along the text, so whatever the first call
 * leaves unread must be a colon and a second reference. RangeAddress goes the other way through
 * ColumnName and writes both corners even for a single cell, as "A1:A1".
 */
#include "spreadsheet/model/Cell.h"

#include <cctype>

#include "spreadsheet/model/Worksheet.h"

namespace sheet {

namespace {

// Parses one "A1" reference starting at pos; advances pos past it.
bool parseReference(const std::string& text, size_t& pos, int& row, int& col) {
    long c = 0;
    size_t start = pos;
    while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) {
        c = c * 26 + (std::toupper(static_cast<unsigned char>(text[pos])) - 'A' + 1);
        // Testing the limit at each letter keeps c small, so a long run of letters is refused
        // before it could overflow.
        if (c > Worksheet::MaxCols) return false;
        ++pos;
    }
    if (pos == start) return false;
    long r = 0;
    size_t digits = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        r = r * 10 + (text[pos] - '0');
        if (r > Worksheet::MaxRows) return false;
        ++pos;
    }
    if (pos == digits || r < 1) return false;
    row = int(r);
    col = int(c);
    return true;
}

}  // namespace

std::optional<CellRange> ParseRange(const std::string& address) {
    CellRange range;
    size_t pos = 0;
    if (!parseReference(address, pos, range.row1, range.col1)) return std::nullopt;
    range.row2 = range.row1;
    range.col2 = range.col1;
    if (pos < address.size()) {
        if (address[pos] != ':') return std::nullopt;
        ++pos;
        if (!parseReference(address, pos, range.row2, range.col2)) return std::nullopt;
        if (pos != address.size()) return std::nullopt;
    }
    // Rows and columns are ordered separately, so "C1:A3" becomes A1:C3.
    if (range.row2 < range.row1) std::swap(range.row1, range.row2);
    if (range.col2 < range.col1) std::swap(range.col1, range.col2);
    return range;
}

std::string ColumnName(int col) {
    std::string name;
    while (col > 0) {
        // Column letters have no zero digit, hence the 1 taken off before dividing: 52 gives rest
        // 25, "Z", then 1 gives "A", so "AZ".
        int rest = (col - 1) % 26;
        name.insert(name.begin(), char('A' + rest));
        col = (col - 1) / 26;
    }
    return name;
}

std::string RangeAddress(const CellRange& range) {
    return ColumnName(range.col1) + std::to_string(range.row1) + ":" + ColumnName(range.col2) +
           std::to_string(range.row2);
}

}  // namespace sheet
