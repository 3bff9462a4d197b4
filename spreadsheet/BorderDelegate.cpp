/*
 * Draws each cell in its usual way and then strokes its four sides on top, so that a cell's fill
 * cannot cover its own borders. The styles come from the model, and borderPen turns each into a
 * pen.
 */
#include "spreadsheet/BorderDelegate.h"

#include <QPainter>
#include <QPen>

#include "spreadsheet/SheetTableModel.h"

namespace spreadsheet {

namespace {

// The pen for a line style as the automation interface codes it.
QPen borderPen(int style) {
    QPen pen(Qt::black, 1);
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
            // One thick stroke stands for the two lines.
            pen.setWidth(3);
            break;
        default:  // continuous
            break;
    }
    return pen;
}

}  // namespace

void BorderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    QVariantList borders = index.data(SheetTableModel::BordersRole).toList();
    // A cell without border data gives an empty list and stays plain.
    if (borders.size() != 4) return;
    const QRect r = option.rect;
    // QRect's corners lie inside the cell: at 0,0 and 80 by 20, the right line runs at x 79 and
    // the bottom at y 19.
    const QLine lines[4] = {
        {r.topLeft(), r.bottomLeft()},      // left
        {r.topRight(), r.bottomRight()},    // right
        {r.topLeft(), r.topRight()},        // top
        {r.bottomLeft(), r.bottomRight()},  // bottom
    };
    // The view's painter goes on to other cells, so the pen must not leak.
    painter->save();
    for (int side = 0; side < 4; ++side) {
        int style = borders[side].toInt();
        if (style == 0) continue;
        painter->setPen(borderPen(style));
        painter->drawLine(lines[side]);
    }
    painter->restore();
}

}  // namespace spreadsheet
