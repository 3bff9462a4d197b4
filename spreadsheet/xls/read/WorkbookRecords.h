#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "spreadsheet/model/Workbook.h"

namespace xls {

// The most cells a file's sheets may hold in all: those of one whole sheet.
inline constexpr double MaxCells = double(sheet::Worksheet::MaxRows) * sheet::Worksheet::MaxCols;
// The bytes of shared text that the cells of a file may refer to in all: a few bytes of a cell
// can refer to a string of 32767 characters, and each such cell costs the time to copy it.
inline constexpr std::size_t MaxReferredText = std::size_t(256) << 20;

// The component's error for an .xls file that is no workbook or is damaged.
[[noreturn]] void DamagedXls(const std::string& path);

// Reads the workbook stream of an .xls file record by record: an Excel 97-2003 (BIFF8) or
// Excel 5.0-95 (BIFF5/7) workbook, its texts in the code page of its CODEPAGE record, or an
// Excel 2.x-4.0 worksheet (BIFF2-4) or Excel 4.0 workbook, which are a stream of their own
// (the workbook's sheets inside its substream, each with formats of its own). The worksheets and
// macro sheets in their order (chart sheets and modules left out) with their cells from NUMBER, RK,
// MULRK, LABELSST, LABEL, RSTRING, BOOLERR, FORMULA with its stored result (its STRING after it),
// BLANK and MULBLANK; the formats of FONT, FORMAT, XF and PALETTE; merged areas (a range that
// overlaps an earlier one left out), column widths, row heights and the built-in name Print_Titles.
// A number is a date where its format shows a date or time of day (sheet::IsDateFormatCode), its
// value kept whole in either date system. Raises the component's error naming `path` for an
// encrypted workbook («книга защищена паролем»), more cells than MaxCells or more referred text
// than MaxReferredText («листы файла слишком велики»), and for a stream that ends inside a record,
// holds anything after a record of type 0, a record longer than BIFF8 allows, two shared-string
// tables or a damaged one, a sheet listed outside the globals or without a BOF of its own, no
// worksheet at all, or that does not start with a BOF. A stream that its container gave
// only in part (`whole` false) is read up to its last whole record, the sheets whose BOF it
// does not reach left empty.
std::unique_ptr<sheet::Workbook> ReadWorkbookRecords(std::string_view stream,
                                                     const std::string& path, bool whole = true);

}  // namespace xls
