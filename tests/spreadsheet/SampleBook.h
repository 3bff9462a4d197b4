#pragma once

#include <memory>

#include "spreadsheet/model/Workbook.h"

// A workbook laid out as the sales notebook is: per sheet a merged, bold, centred title of
// 30 points in A1:E1, grey headings in row 2 (Verdana 8 with borders on the last sheet), the
// notebook's column widths, then `days` day blocks of a date, three goods lines (Cyrillic
// names, integer quantities, prices and sums) and a day total, a month total and, on the last
// sheet, a bold period total. Rows 1 and 2 are the print titles. Unchanged, never saved.
std::unique_ptr<sheet::Workbook> NotebookLikeBook(int sheets, int days);

// The book's dates at `timeOfDay` (a fraction of a day), as the period dialog's pickers give the
// notebook's dates their time.
void SetTimeOfDates(sheet::Workbook& book, double timeOfDay);
