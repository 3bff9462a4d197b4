#pragma once

namespace sheetfiles {

// The width a column has when its file sets none, in characters of the default font.
inline constexpr double DefaultColumnWidth = 8.43;

// A column width as .xlsx and .xls files store it (characters of the widest digit, the cell's
// padding included) as "ColumnWidth" reports it: characters in whole pixels, to two decimals.
double ColumnWidthOfFileWidth(double fileWidth);

// The inverse: the width a file stores for a column "ColumnWidth" reports as `characters`.
double FileWidthOfColumnWidth(double characters);

// The width of a digit of the default font (10-point Arial and the fonts made to its measure)
// in points: the measure of a character on the printed page, in OpenDocument files and in the
// spreadsheet applications' own reading of .xls and .xlsx widths.
inline constexpr double DigitPoints = 10 * 1139.0 / 2048;

// A column `characters` wide as a length in points, its padding included, as it prints and as
// OpenDocument files store it.
double PointsOfColumnWidth(double characters);

// The inverse: the width in characters of a column that is `points` long.
double ColumnWidthOfPoints(double points);

}  // namespace sheetfiles
