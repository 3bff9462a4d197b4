/*
 * Turns a border line style code into a Qt pen, starting from a solid black one and changing its
 * pattern or its width.
 */
#include "spreadsheet/look/BorderPen.h"

namespace spreadsheet {

QPen BorderPen(int style, qreal width) {
    QPen pen(Qt::black, width);
    switch (style) {
        case -4115:  // dash
            pen.setStyle(Qt::DashLine);
            break;
        case -4118:  // dot
            pen.setStyle(Qt::DotLine);
            break;
        case 4:   // dash-dot
        case 13:  // slanted dash-dot
            pen.setStyle(Qt::DashDotLine);
            break;
        case 5:  // dash-dot-dot
            pen.setStyle(Qt::DashDotDotLine);
            break;
        case -4119:  // double
            pen.setWidthF(3 * width);
            break;
        // Style 0, a side without a border, would also get a solid pen here.
        default:  // continuous
            break;
    }
    return pen;
}

}  // namespace spreadsheet
