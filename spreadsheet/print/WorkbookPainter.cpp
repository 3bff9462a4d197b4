#include "spreadsheet/print/WorkbookPainter.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <unordered_map>

#include "spreadsheet/look/BorderPen.h"
#include "spreadsheet/look/SheetTableModel.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/print/PageLayout.h"

namespace sheetprint {

namespace {

// Space between a cell's edge and its text, and the width of a border line, in points at
// full scale.
constexpr double TextPadding = 1.5;
constexpr double BorderWidth = 0.5;
constexpr double FooterFontSize = 9;

// Where a line of text `width` wide starts on its baseline to stand in `box` as `alignment`
// says.
QPointF Origin(const QRectF& box, int alignment, double width, const QFontMetricsF& metrics) {
    double x = box.left();
    if (alignment & Qt::AlignRight) {
        x = box.right() - width;
    } else if (alignment & Qt::AlignHCenter) {
        x = box.center().x() - width / 2;
    }
    double y = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
    if (alignment & Qt::AlignTop) {
        y = box.top() + metrics.ascent();
    } else if (alignment & Qt::AlignBottom) {
        y = box.bottom() - metrics.descent();
    }
    return {x, y};
}

// Paints the pages of one worksheet through the values and formats the window's grid shows.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, const SheetLayout& layout, QPointF origin)
        : painter_(painter),
          layout_(layout),
          origin_(origin),
          perPoint_(painter.device()->logicalDpiX() / 72.0) {
        model_.setSheet(&layout.sheet());
    }

    void paintPage(const SheetLayout::Page& page, int number, int total) {
        double top = layout_.bodyTop();
        if (page.titles) {
            const auto& titles = *layout_.titles();
            paintRows(titles.first, titles.last, top);
            top += layout_.titlesHeight();
        }
        paintRows(page.first, page.last, top);
        paintFooter(number, total);
    }

private:
    // A block of rows drawn from `top` down: first the fills, then the texts, then the borders,
    // so no neighbour's fill covers a text or a line.
    void paintRows(int first, int last, double top) {
        if (first > last) return;
        rowTop_.assign(1, top);
        for (int row = first; row <= last; ++row)
            rowTop_.push_back(rowTop_.back() + layout_.rowHeight(row));
        first_ = first;
        last_ = last;
        forEachArea([this](const Area& area) { paintFill(area); });
        forEachArea([this](const Area& area) { paintText(area); });
        drawGathered();
        forEachArea([this](const Area& area) { paintBorders(area); });
    }

    // A cell, or the part of a merged range on this page, with the cell whose value and
    // format it shows.
    struct Area {
        int row, col;  // the cell drawn
        int anchorRow, anchorCol;
        int row1, col1, row2, col2;  // the rows and columns it covers on the page
    };

    template <typename Paint>
    void forEachArea(Paint&& paint) {
        for (int row = first_; row <= last_; ++row) {
            for (int col = 1; col <= layout_.lastCol(); ++col) {
                const sheet::CellRange* merged = layout_.sheet().mergeAt(row, col);
                if (!merged) {
                    paint(Area{row, col, row, col, row, col, row, col});
                    continue;
                }
                if (col != merged->col1 || row != std::max(merged->row1, first_)) continue;
                paint(Area{row, col, merged->row1, merged->col1, row, col,
                           std::min(merged->row2, last_),
                           std::min(merged->col2, layout_.lastCol())});
            }
        }
    }

    QVariant data(const Area& area, int role, int col = 0) const {
        return model_.data(model_.index(area.anchorRow - 1, (col ? col : area.anchorCol) - 1),
                           role);
    }

    // The rectangle of rows row1..row2 and columns col1..col2 of the block, on the device.
    QRectF rect(int row1, int col1, int row2, int col2) const {
        const double left = layout_.bodyLeft() + layout_.columnLeft(col1);
        const double right = layout_.bodyLeft() + layout_.columnLeft(col2 + 1);
        return device(QRectF(left, rowTop_[row1 - first_], right - left,
                             rowTop_[row2 - first_ + 1] - rowTop_[row1 - first_]));
    }

    QRectF rect(const Area& area) const { return rect(area.row1, area.col1, area.row2, area.col2); }

    QRectF device(const QRectF& points) const {
        return QRectF((points.topLeft() - origin_) * perPoint_, points.size() * perPoint_);
    }

    void paintFill(const Area& area) {
        const QVariant fill = data(area, Qt::BackgroundRole);
        if (fill.isValid()) painter_.fillRect(rect(area), fill.value<QBrush>());
    }

    // A line of text laid out once: its glyphs, placed from its top left corner, its width and
    // its height above the baseline.
    struct ShapedText {
        QList<QGlyphRun> glyphs;
        double width = 0;
        double ascent = 0;
    };

    // A cell format's font at the layout's scale, and each text drawn in it, laid out once.
    struct TextFont {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, ShapedText> shaped;

        const ShapedText& shape(const QString& text, QPaintDevice* device) {
            auto found = shaped.constFind(text);
            if (found == shaped.constEnd()) {
                QTextLayout layout(text, font, device);
                layout.beginLayout();
                const QTextLine line = layout.createLine();
                layout.endLayout();
                found = shaped.insert(
                    text, ShapedText{layout.glyphRuns(), line.naturalTextWidth(), line.ascent()});
            }
            return *found;
        }
    };

    TextFont& fontOf(const Area& area) {
        const sheet::FormatId id = layout_.sheet().formatId(area.anchorRow, area.anchorCol);
        auto found = fonts_.find(id);
        if (found == fonts_.end()) {
            QFont font = data(area, Qt::FontRole).value<QFont>();
            font.setPointSizeF(font.pointSizeF() * layout_.scale());
            found = fonts_.emplace(id, TextFont{font, QFontMetricsF(font, painter_.device()), {}})
                        .first;
        }
        return found->second;
    }

    void paintText(const Area& area) {
        QString text = data(area, Qt::DisplayRole).toString();
        if (text.isEmpty()) return;
        TextFont& font = fontOf(area);
        QPaintDevice* device = painter_.device();
        const int alignment = data(area, Qt::TextAlignmentRole).toInt();
        const double padding = TextPadding * layout_.scale() * perPoint_;
        QRectF box = rect(area);
        const ShapedText* shaped = &font.shape(text, device);
        if (shaped->width > box.width() - 2 * padding) {
            const bool isText = layout_.sheet().value(area.anchorRow, area.anchorCol).type ==
                                sheet::CellValue::Type::Text;
            if (!isText) {
                // A number too wide for its column shows as a row of hashes, as in the grid.
                const double hash = font.shape(QStringLiteral("#"), device).width;
                text = QString(std::max(1, int((box.width() - 2 * padding) / hash)), u'#');
                shaped = &font.shape(text, device);
            } else if (alignment & Qt::AlignLeft && area.row1 == area.row2 &&
                       area.col1 == area.col2) {
                box = spill(area, box, shaped->width + 2 * padding);
            }
        }
        const QRectF inner = box.adjusted(padding, 0, -padding, 0);
        // A text of several lines is laid out by the painter.
        if (text.contains(u'\n')) {
            if (&font != painterFont_) {
                painter_.setFont(font.font);
                painterFont_ = &font;
            }
            painter_.drawText(inner, alignment, text);
            return;
        }
        const QPointF baseline = Origin(inner, alignment, shaped->width, font.metrics);
        const QPointF topLeft(baseline.x(), baseline.y() - shaped->ascent);
        // Only a text that overflows its box is clipped to it; the others' glyphs are gathered
        // by font and drawn together.
        if (shaped->width > inner.width()) {
            painter_.save();
            painter_.setClipRect(box);
            for (const QGlyphRun& glyphs : shaped->glyphs)
                painter_.drawGlyphRun(topLeft, glyphs);
            painter_.restore();
            return;
        }
        for (const QGlyphRun& glyphs : shaped->glyphs)
            gather(topLeft, glyphs);
    }

    // The glyphs of texts drawn in one font, placed on the page, drawn at once.
    struct GatheredGlyphs {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };

    void gather(QPointF topLeft, const QGlyphRun& glyphs) {
        const QRawFont font = glyphs.rawFont();
        auto found =
            std::find_if(gathered_.begin(), gathered_.end(),
                         [&font](const GatheredGlyphs& each) { return each.font == font; });
        if (found == gathered_.end()) found = gathered_.insert(gathered_.end(), {font, {}, {}});
        found->indexes.append(glyphs.glyphIndexes());
        for (const QPointF& position : glyphs.positions())
            found->positions.append(topLeft + position);
    }

    void drawGathered() {
        for (GatheredGlyphs& each : gathered_) {
            QGlyphRun glyphs;
            glyphs.setRawFont(each.font);
            glyphs.setGlyphIndexes(each.indexes);
            glyphs.setPositions(each.positions);
            painter_.drawGlyphRun(QPointF(0, 0), glyphs);
        }
        gathered_.clear();
    }

    // A text runs on over the empty cells to its right, as far as it needs.
    QRectF spill(const Area& area, QRectF box, double needed) const {
        int col = area.col;
        while (box.width() < needed && col < layout_.lastCol() &&
               !layout_.sheet().mergeAt(area.row, col + 1) &&
               layout_.sheet().value(area.row, col + 1).empty()) {
            ++col;
            box.setRight(rect(area.row, col, area.row, col).right());
        }
        return box;
    }

    // Each cell's own borders; inside a merged range only those on the range's edge.
    void paintBorders(const Area& area) {
        for (int row = area.row1; row <= area.row2; ++row) {
            for (int col = area.col1; col <= area.col2; ++col) {
                const QVariantList borders = model_
                                                 .data(model_.index(row - 1, col - 1),
                                                       spreadsheet::SheetTableModel::BordersRole)
                                                 .toList();
                if (borders.size() != 4) continue;
                const QRectF r = rect(row, col, row, col);
                const bool edge[4] = {col == area.col1, col == area.col2, row == area.row1,
                                      row == area.row2};
                const QLineF lines[4] = {
                    {r.topLeft(), r.bottomLeft()},
                    {r.topRight(), r.bottomRight()},
                    {r.topLeft(), r.topRight()},
                    {r.bottomLeft(), r.bottomRight()},
                };
                for (int side = 0; side < 4; ++side) {
                    const int style = borders[side].toInt();
                    if (style == 0 || !edge[side]) continue;
                    painter_.setPen(spreadsheet::BorderPen(style, BorderWidth * perPoint_));
                    painter_.drawLine(lines[side]);
                }
            }
        }
    }

    void paintFooter(int number, int total) {
        QFont font(spreadsheet::DefaultFontName);
        font.setPointSizeF(FooterFontSize);
        painter_.setFont(font);
        painterFont_ = nullptr;
        painter_.setPen(Qt::black);
        // The footer stands in the bottom margin, in its upper half.
        const double bottom = layout_.sheet().pageSetup().bottomMargin;
        const QRectF band(layout_.bodyLeft(), layout_.paper().height - bottom, layout_.bodyWidth(),
                          bottom / 2);
        painter_.drawText(device(band), Qt::AlignHCenter | Qt::AlignVCenter,
                          QString("Страница %1 из %2").arg(number).arg(total));
    }

    QPainter& painter_;
    const SheetLayout& layout_;
    QPointF origin_;
    double perPoint_;
    spreadsheet::SheetTableModel model_;
    std::unordered_map<sheet::FormatId, TextFont> fonts_;
    const TextFont* painterFont_ = nullptr;
    std::vector<GatheredGlyphs> gathered_;
    std::vector<double> rowTop_;
    int first_ = 1, last_ = 0;
};

// The paper, orientation and margins of a page set-up, painted from the paper's corner; the
// set-up's paper codes are those Qt names its page sizes by.
QPageLayout LayoutOfSetup(const sheet::PageSetup& setup) {
    const int paper = sheet::PaperOfCode(setup.paperSize) ? setup.paperSize : sheet::PaperA4;
    QPageLayout layout(
        QPageSize(QPageSize::id(paper)),
        setup.orientation == sheet::PageSetup::Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait,
        QMarginsF(setup.leftMargin, setup.topMargin, setup.rightMargin, setup.bottomMargin) /
            sheet::PointsPerMm,
        QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

}  // namespace

std::optional<int> PaintWorkbook(const sheet::Workbook& book, QPagedPaintDevice& device) {
    const std::vector<SheetLayout> sheets = LayOutWorkbook(book);
    const int total = PageCount(sheets);
    // Each sheet's pages on its own paper; the layout set before a page is that page's.
    auto setPaper = [&device](const SheetLayout& sheet) {
        device.setPageLayout(LayoutOfSetup(sheet.sheet().pageSetup()));
    };
    if (!sheets.empty()) setPaper(sheets.front());
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;
    painter.setRenderHint(QPainter::TextAntialiasing);
    int number = 0;
    for (const SheetLayout& sheet : sheets) {
        if (number > 0) setPaper(sheet);
        // A printer may keep margins of its own: paint relative to where its page begins.
        SheetPainter pages(painter, sheet, device.pageLayout().paintRectPoints().topLeft());
        for (const SheetLayout::Page& page : sheet.pages()) {
            if (number > 0 && !device.newPage()) return std::nullopt;
            pages.paintPage(page, ++number, total);
        }
    }
    if (!painter.end()) return std::nullopt;
    return total;
}

}  // namespace sheetprint
