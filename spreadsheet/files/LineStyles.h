#pragma once

#include <QStringView>

namespace sheetfiles {

// The automation line style (1 continuous, -4115 dash, 4 dash-dot, 5 dash-dot-dot, -4118 dot,
// -4119 double, 13 slanted dash-dot) of a border style as files name it: the names of
// spreadsheetml ("thin", "mediumDashed") and of OpenDocument ("solid", "dotted"); 0 for none
// and for names it does not know.
int LineStyleOfName(QStringView name);

}  // namespace sheetfiles
