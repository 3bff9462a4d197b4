#pragma once

namespace sheetfiles {

// The width a column has when its file sets none, in characters of the default font.
inline constexpr double DefaultColumnWidth = 8.43;

// A column width as .xlsx and .xls files store it (characters of the widest digit, the cell's
// padding included) as "ColumnWidth" reports it: characters in whole pixels, to two decimals.
double ColumnWidthOfFileWidth(double fileWidth);

// The inverse: the width a file stores for a column "ColumnWidth" reports as `characters`.
double FileWidthOfColumnWidth(double characters);

// The same for a width given as a length in points, as OpenDocument files store it: the widest
// digit of the default font is 7 points wide there.
double ColumnWidthOfPoints(double points);

}  // namespace sheetfiles
