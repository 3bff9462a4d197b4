/*
 * Turns reference texts into numbers in one pass: an optional "$", letters, an optional "$",
 * digits. A block is split at its first colon and each side goes through the same parser.
 */
#include "spreadsheet/files/CellReference.h"

namespace sheetfiles {

namespace {

// More than any file's grid: 16384 columns, 1048576 rows.
constexpr long long MaxReference = 1LL << 32;

}  // namespace

bool ParseCellReference(QStringView text, CellReference& reference, bool partial) {
    qsizetype pos = 0;
    reference = {};
    if (pos < text.size() && text[pos] == u'$') ++pos;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].toUpper().unicode();
        if (c < u'A' || c > u'Z') break;
        // Letters are base-26 digits from 1 to 26, with no zero: "AB" is 1 * 26 + 2 = 28.
        reference.col = reference.col * 26 + (c - u'A' + 1);
        // Tested after every letter, so the next multiplication cannot overflow.
        if (reference.col > MaxReference) return false;
    }
    if (pos < text.size() && text[pos] == u'$') ++pos;
    for (; pos < text.size(); ++pos) {
        const char16_t c = text[pos].unicode();
        if (c < u'0' || c > u'9') return false;
        reference.row = reference.row * 10 + (c - u'0');
        if (reference.row > MaxReference) return false;
    }
    // An empty text or a lone "$" leaves both parts 0 and fails here even when partial.
    if (partial) return reference.row > 0 || reference.col > 0;
    return reference.row > 0 && reference.col > 0;
}

bool ParseCellBlock(QStringView text, CellReference& first, CellReference& last) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        if (!ParseCellReference(text, first)) return false;
        last = first;
        return true;
    }
    // Corners in reverse order, as in "C2:A1", are refused, not swapped.
    return ParseCellReference(text.left(colon), first) &&
           ParseCellReference(text.mid(colon + 1), last) && first.row <= last.row &&
           first.col <= last.col;
}

}  // namespace sheetfiles
