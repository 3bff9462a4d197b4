#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/model/Cell.h"

namespace xls {

// What a workbook's sheet holds beyond the values freexl gives: the stored results of its
// formulas, its cells' formats, merged areas, column widths, row heights and print titles.
// Rows and columns from 1.
struct SheetExtras {
    struct Formula {
        int row, col;
        sheet::CellValue value;  // empty for an empty text result
    };
    std::vector<Formula> formulas;
    struct Formatted {
        int row, col;
        std::uint32_t format;  // index into BookExtras::formats
    };
    std::vector<Formatted> formats;
    std::vector<sheet::CellRange> merges;
    std::map<int, double> columnWidths;  // characters, as "ColumnWidth" reports them
    std::map<int, double> rowHeights;    // points, where the row's height was set
    std::optional<sheet::RowSpan> printTitles;
};

struct BookExtras {
    std::vector<SheetExtras> sheets;  // in the order of the BOUNDSHEET records
    // The cell formats of the XF records; 0 is the empty format (XFs that set nothing).
    std::vector<sheet::CellFormat> formats;
};

// Walks the records of an Excel 97-2003 (BIFF8) workbook stream for what BookExtras holds:
// FORMULA with its cached result and the STRING record after a text result; FONT, FORMAT, XF
// and PALETTE for the cells' formats; MERGEDCELLS, COLINFO, ROW; the built-in NAME
// Print_Titles. Formula results in a date format are date values of `dates`. A BIFF5 stream,
// or a record cut short, gives what could be read.
BookExtras ReadBookExtras(std::string_view stream, sheetfiles::DateSystem dates);

}  // namespace xls
