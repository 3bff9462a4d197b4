/*
 * Paints a notebook icon in the fixed coordinates of a 256-unit square. PaintIcon clears the
 * image, scales the painter once and calls the four helpers from back to front, so the order of
 * the calls is the stacking order. The painter's pen and brush stay set from one helper to the
 * next.
 */
#include "packaging/IconPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The drawing is laid out on a 256-unit square and scaled to the size asked for.
constexpr double Units = 256;

const QColor MoneyGreen(192, 220, 192);
const QColor CoverGreen(46, 125, 50);
const QColor RuleGreen(120, 170, 120);
const QColor MarginRed(211, 47, 47);
const QColor RingGrey(66, 66, 66);
const QColor SalesLine(255, 193, 7);

void PaintCover(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    // A translucent black copy of the cover, 6 units right and 8 down, painted first so that it
    // shows as a shadow.
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(34, 22, 200, 222), 18, 18);
    painter.setBrush(CoverGreen);
    painter.drawRoundedRect(QRectF(28, 14, 200, 222), 18, 18);
}

void PaintPage(QPainter& painter) {
    const QRectF page(48, 28, 166, 194);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(page, 8, 8);
    // Ruled rows, every other one shaded as the notebook's day blocks.
    for (int row = 0; row < 8; ++row) {
        // Row 0 starts at 52, just under the 24-unit header band of a page whose top is 28; row 7
        // ends at 212, inside the page's bottom at 222.
        const double top = 52 + row * 20;
        if (row % 2 == 0) painter.fillRect(QRectF(page.left(), top, page.width(), 20), MoneyGreen);
        painter.setPen(QPen(RuleGreen, 2));
        painter.drawLine(QPointF(page.left(), top + 20), QPointF(page.right(), top + 20));
    }
    // Painted after the rows so that the margin line can cross the band, while the column rule
    // starts below it.
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), 24), CoverGreen.lighter(160));
    painter.setPen(QPen(MarginRed, 3));
    painter.drawLine(QPointF(84, page.top()), QPointF(84, page.bottom()));
    painter.setPen(QPen(RuleGreen, 2));
    painter.drawLine(QPointF(170, page.top() + 24), QPointF(170, page.bottom()));
}

void PaintRings(QPainter& painter) {
    for (int ring = 0; ring < 6; ++ring) {
        const double y = 44 + ring * 32;
        painter.setPen(Qt::NoPen);
        painter.setBrush(CoverGreen.darker(150));
        painter.drawEllipse(QPointF(48, y), 7, 7);
        painter.setPen(QPen(RingGrey, 6, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: from
        // 90 degrees through 180 is the left half of the ellipse, open towards the page.
        painter.drawArc(QRectF(26, y - 10, 28, 20), 90 * 16, 180 * 16);
    }
}

void PaintSalesLine(QPainter& painter) {
    QPainterPath line(QPointF(96, 196));
    line.lineTo(124, 160);
    line.lineTo(146, 176);
    line.lineTo(196, 96);
    painter.setPen(QPen(QColor(0, 0, 0, 70), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Relies on the empty brush that PaintRings leaves set; with a filled brush the open path
    // would be painted as an area.
    painter.drawPath(line.translated(3, 4));
    painter.setPen(QPen(SalesLine, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SalesLine);
    QPainterPath head(QPointF(212, 70));
    head.lineTo(176, 90);
    head.lineTo(206, 112);
    head.closeSubpath();
    painter.drawPath(head);
}

}  // namespace

QImage PaintIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the background must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / Units, size / Units);
    PaintCover(painter);
    PaintPage(painter);
    PaintRings(painter);
    PaintSalesLine(painter);
    return image;
}
