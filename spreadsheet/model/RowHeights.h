#pragma once

#include <vector>

#include "spreadsheet/model/Worksheet.h"

// The heights rows show and print at. A row whose height was never set has an automatic
// height: it grows to fit the tallest font among its cells, never below the default.
namespace spreadsheet {

// The height in points an automatic row needs for a font of `size` points: the default height
// in proportion to the default font's size.
double FontRowHeight(double size);

// The height in points of each row from 1 to `lastRow`, index row - 1: the height set on it,
// else the larger of the default height and what its tallest font needs.
std::vector<double> ShownRowHeights(const sheet::Worksheet& sheet, int lastRow);

}  // namespace spreadsheet
