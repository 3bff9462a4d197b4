#include "spreadsheet/files/ColumnWidths.h"

#include <cmath>

namespace sheetfiles {

namespace {

// The width of the widest digit of the default font in pixels, and the padding of a cell.
constexpr double DigitPixels = 7;
constexpr double PaddingPixels = 5;

}  // namespace

double ColumnWidthOfFileWidth(double fileWidth) {
    const double pixels = std::round(fileWidth * DigitPixels);
    const double characters = pixels >= DigitPixels + PaddingPixels
                                  ? (pixels - PaddingPixels) / DigitPixels
                                  : pixels / (DigitPixels + PaddingPixels);
    return std::round(characters * 100) / 100;
}

double FileWidthOfColumnWidth(double characters) {
    if (characters < 1) return std::round(characters * (DigitPixels + PaddingPixels)) / DigitPixels;
    return (std::round(characters * DigitPixels) + PaddingPixels) / DigitPixels;
}

double PointsOfColumnWidth(double characters) {
    return characters > 0 ? FileWidthOfColumnWidth(characters) * DigitPoints : 0;
}

double ColumnWidthOfPoints(double points) {
    return ColumnWidthOfFileWidth(points / DigitPoints);
}

}  // namespace sheetfiles
