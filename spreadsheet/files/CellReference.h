#pragma once

#include <QStringView>

namespace sheetfiles {

// A cell reference of a file ("B4", "$B$4", "XFD1048576"), row and column from 1; letters
// without regard to case. False for a text that is no reference. Either part may be missing
// when `partial` allows it ("$1" a whole row, "B" a whole column; the missing one is 0).
struct CellReference {
    long long row = 0;
    long long col = 0;
};
bool ParseCellReference(QStringView text, CellReference& reference, bool partial = false);

// "A1:C2" (or one cell "A1", as a block of one) as its corners.
bool ParseCellBlock(QStringView text, CellReference& first, CellReference& last);

}  // namespace sheetfiles
