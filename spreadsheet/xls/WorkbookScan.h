#pragma once

#include <cstdint>
#include <string_view>

#include "spreadsheet/xls/BoolErrCells.h"

namespace xls {

// What a workbook stream holds that freexl does not tell, and what freexl would stumble on.
struct WorkbookScan {
    // A text record whose characters run past its end (freexl would read on), a sheet listed
    // outside the globals or without a BOF of its own, or a stream that does not start with
    // the BOF of an Excel 95 or 97-2003 workbook.
    bool damaged = false;
    // The workbook is encrypted (FILEPASS).
    bool encrypted = false;
    // The cells of BOOLERR records, which freexl gives as the numbers 0 and 1.
    BoolErrCells boolErr;
    // freexl turns a date value into its text counting one day at a time. The days it will
    // count over all number cells that carry a date format, and whether one of those cells
    // holds a day past 31 December 9999, which no spreadsheet shows as a date.
    double dateDays = 0;
    bool dateOutOfRange = false;
    // The cells freexl keeps in memory for all sheets: each sheet's DIMENSIONS, or the extent
    // of its cells where it has none.
    double cellArea = 0;
};

// Walks the records of a workbook stream once, as freexl does: a sheet's records are those
// after the BOF that its BOUNDSHEET points at, and a number format is a date format as
// freexl decides it. A stream cut short gives what was found before the cut.
WorkbookScan ScanWorkbookStream(std::string_view stream);

}  // namespace xls
