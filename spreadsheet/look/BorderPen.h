#pragma once

#include <QPen>

namespace spreadsheet {

// The black pen of a border line style as the automation interface codes it, `width` wide for
// a single line (a double line is drawn three times as wide).
QPen BorderPen(int style, qreal width);

}  // namespace spreadsheet
