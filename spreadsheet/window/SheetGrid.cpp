/*
 * A table view that leaves fills, grid lines and selection to Qt and paints texts and borders
 * itself on top, so that a text can run over empty neighbours and a number too wide for its cell
 * is replaced. Each paint runs Qt's pass first, then the texts, then the borders, over the visible
 * cells only. Rows and columns count from 0 here and in the model but from 1 in the worksheet,
 * hence the many + 1 and - 1. Enter, Tab and the end of an edit all move the current cell through
 * one clamped step.
 */
#include "spreadsheet/window/SheetGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <set>
#include <tuple>

#include "spreadsheet/look/BorderPen.h"
#include "spreadsheet/look/SheetTableModel.h"

namespace spreadsheet {

namespace {

// Space between a cell's text and its grid lines, in pixels.
constexpr int TextPadding = 2;

// Qt's cells without their texts: the grid paints those itself. A cell's edit shows its text in
// the cell's font, at the grid's zoom.
class TextlessDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class makes the editor; only its font is changed, and only when the model gives
    // one.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const QVariant font = index.data(Qt::FontRole);
        if (editor && font.isValid()) editor->setFont(font.value<QFont>());
        return editor;
    }

protected:
    // With the text left in, Qt would draw it too, cut to its cell, beneath the one the grid
    // paints.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
};

// Whether a grid line (the one left of a column, or above a row) runs inside a merged area.
bool insideMerge(const sheet::CellRange* merged, bool vertical, int line) {
    if (!merged) return false;
    return vertical ? line > merged->col1 - 1 && line <= merged->col2 - 1
                    : line > merged->row1 - 1 && line <= merged->row2 - 1;
}

}  // namespace

SheetGrid::SheetGrid(SheetTableModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(model);
    // The view does not take ownership of a delegate; having the grid as its parent is what gets
    // it deleted.
    setItemDelegate(new TextlessDelegate(this));
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
}

SheetGrid::Span SheetGrid::visibleRows() const {
    // Qt answers -1 where no row lies. At the bottom that means the rows end above the viewport's
    // edge, so the last row stands in; at the top it is passed on, and the painting methods stop
    // on it.
    const int first = rowAt(0);
    const int last = rowAt(viewport()->height() - 1);
    return {first, last < 0 ? model_->rowCount() - 1 : last};
}

SheetGrid::Span SheetGrid::visibleColumns() const {
    const int first = columnAt(0);
    const int last = columnAt(viewport()->width() - 1);
    return {first, last < 0 ? model_->columnCount() - 1 : last};
}

// Whether a neighbour's text may run over this cell. A merged cell never counts as blank, even
// without a value. The model must have a sheet, which callers check first.
bool SheetGrid::blank(int row, int col) const {
    const sheet::Worksheet& sheet = *model_->sheet();
    return sheet.value(row + 1, col + 1).empty() && !sheet.mergeAt(row + 1, col + 1);
}

bool SheetGrid::isText(int row, int col) const {
    return model_->sheet()->value(row + 1, col + 1).type == sheet::CellValue::Type::Text;
}

// The width includes the padding on both sides, so it compares directly with a cell's rectangle.
int SheetGrid::textWidth(int row, int col, const QString& text) const {
    const QFont font = model_->index(row, col).data(Qt::FontRole).value<QFont>();
    return QFontMetrics(font).horizontalAdvance(text) + 2 * TextPadding;
}

// The grid line takes the last pixel of its column: a column at 100 that is 64 wide has its line
// at 163.
int SheetGrid::lineRightOf(int col) const {
    return columnViewportPosition(col) + columnWidth(col) - 1;
}

int SheetGrid::lineBelow(int row) const {
    return rowViewportPosition(row) + rowHeight(row) - 1;
}

// Where a cell's text may be drawn. Only a left-aligned text outside a merge grows, a blank cell
// at a time, until it fits or meets a cell that is not blank. With columns 64 wide and a text
// needing 150, the width goes 63, 127, 191 and stops there.
QRect SheetGrid::textRect(int row, int col) const {
    const QModelIndex index = model_->index(row, col);
    QRect rect = visualRect(index);
    if (!model_->sheet() || model_->sheet()->mergeAt(row + 1, col + 1) || !isText(row, col))
        return rect;
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    if ((alignment & Qt::AlignHorizontal_Mask) != Qt::AlignLeft) return rect;
    const int needed = textWidth(row, col, index.data().toString());
    for (int next = col + 1;
         rect.width() < needed && next < model_->columnCount() && blank(row, next); ++next) {
        rect.setRight(lineRightOf(next) - 1);
    }
    return rect;
}

// Texts are returned whole, as they may run on or be cut. Other values are replaced when too wide,
// since a number cut short would read as a different number.
QString SheetGrid::shownText(int row, int col) const {
    const QString text = model_->index(row, col).data().toString();
    if (text.isEmpty() || !model_->sheet() || isText(row, col)) return text;
    return textWidth(row, col, text) > visualRect(model_->index(row, col)).width() ? TooWide : text;
}

void SheetGrid::paintEvent(QPaintEvent* event) {
    // Qt's pass comes first, as its fills would cover the texts, and its own painter on the
    // viewport is finished before the next one begins.
    QTableView::paintEvent(event);
    if (!model_->sheet() || model_->rowCount() == 0) return;
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    paintTexts(painter);
    paintBorders(painter);
}

void SheetGrid::paintTexts(QPainter& painter) const {
    const sheet::Worksheet& sheet = *model_->sheet();
    const Span rows = visibleRows();
    const Span cols = visibleColumns();
    if (rows.first < 0 || cols.first < 0) return;
    for (int row = rows.first; row <= rows.last; ++row) {
        // A text further left may run on into the first visible column.
        int col = cols.first;
        // Walks back to the nearest cell that is not blank. With column 5 first in view and 3 to 5
        // blank, the row starts at column 2, whose text may reach into view.
        while (col > 0 && blank(row, col))
            --col;
        const int start = col;
        for (; col <= cols.last; ++col) {
            const sheet::CellRange* merged = sheet.mergeAt(row + 1, col + 1);
            // A merge that begins above or left of the view is met at its first cell within the
            // painted range instead, so scrolling its first cell away does not lose its text.
            if (!merged) {
                paintText(painter, row, col);
            } else if (row == std::max(merged->row1 - 1, rows.first) &&
                       col == std::max(merged->col1 - 1, start)) {
                // A merged area shows its first cell's text once, over the whole area.
                paintText(painter, merged->row1 - 1, merged->col1 - 1);
            }
        }
    }
}

void SheetGrid::paintText(QPainter& painter, int row, int col) const {
    const QString text = shownText(row, col);
    if (text.isEmpty()) return;
    const QModelIndex index = model_->index(row, col);
    const QRect own = visualRect(index);
    const QRect area = textRect(row, col);
    // The grid lines the text runs across, painted over in the colour of the cell they lead to.
    for (int c = col; area.right() > own.right() && lineRightOf(c) < area.right(); ++c) {
        // The loop ends before the line at the right edge of the text's area, so a text over
        // columns B to D hides the lines after B and C and keeps the one after D.
        const QVariant fill = model_->index(row, c + 1).data(Qt::BackgroundRole);
        painter.fillRect(QRect(lineRightOf(c), own.top(), 1, own.height()),
                         fill.isValid() ? fill.value<QBrush>() : palette().brush(QPalette::Base));
    }
    auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    // A text too wide for its place shows its beginning, whatever its alignment.
    if (textWidth(row, col, text) > area.width())
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    painter.save();
    // Intersecting keeps the clip to the event's region set in paintEvent; replacing it would draw
    // outside the part being repainted.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(index.data(Qt::FontRole).value<QFont>());
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(area.adjusted(TextPadding, 0, -TextPadding, 0),
                     int(alignment) | Qt::TextSingleLine, text);
    painter.restore();
}

void SheetGrid::paintBorders(QPainter& painter) const {
    const sheet::Worksheet& sheet = *model_->sheet();
    const Span rows = visibleRows();
    const Span cols = visibleColumns();
    if (rows.first < 0 || cols.first < 0) return;
    // Each line once: (vertical, the column or row it stands before, the row or column it runs
    // along).
    std::set<std::tuple<bool, int, int>> drawn;
    for (int row = rows.first; row <= rows.last; ++row) {
        for (int col = cols.first; col <= cols.last; ++col) {
            const QVariantList styles =
                model_->index(row, col).data(SheetTableModel::BordersRole).toList();
            // The list is indexed by the border sides, so anything but four entries means there
            // are no borders to read.
            if (styles.size() != 4) continue;
            const sheet::CellRange* merged = sheet.mergeAt(row + 1, col + 1);
            for (int side = sheet::BorderLeft; side <= sheet::BorderBottom; ++side) {
                const int style = styles[side].toInt();
                // Skipped before the line is recorded, so a cell without a border does not keep
                // its neighbour from drawing one there.
                if (style == 0) continue;
                const bool vertical = side == sheet::BorderLeft || side == sheet::BorderRight;
                const int line = side == sheet::BorderLeft    ? col
                                 : side == sheet::BorderRight ? col + 1
                                 : side == sheet::BorderTop   ? row
                                                              : row + 1;
                const int along = vertical ? row : col;
                if (insideMerge(merged, vertical, line)) continue;
                if (!drawn.insert({vertical, line, along}).second) continue;
                painter.setPen(BorderPen(style, 1));
                if (vertical) {
                    // A border lies on the grid line that ends the column before it. For a column
                    // starting at pixel 0 that would be -1, just out of sight, so it moves to 0.
                    const int x = std::max(0, line == 0 ? 0 : lineRightOf(line - 1));
                    // Starting on the line above and ending on the line below makes the borders
                    // meet at the corners.
                    painter.drawLine(x, along == 0 ? 0 : lineBelow(along - 1), x, lineBelow(along));
                } else {
                    const int y = std::max(0, line == 0 ? 0 : lineBelow(line - 1));
                    painter.drawLine(along == 0 ? 0 : lineRightOf(along - 1), y, lineRightOf(along),
                                     y);
                }
            }
        }
    }
}

QModelIndex SheetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const sheet::Worksheet* sheet = model_->sheet();
    if (sheet && modifiers & Qt::ControlModifier) {
        // Ctrl+End goes to the last row and column in use. An empty sheet reports 0 for both,
        // which is raised to 1 and so gives the first cell.
        if (action == MoveEnd) {
            return model_->index(std::max(sheet->lastRow(), 1) - 1,
                                 std::max(sheet->lastCol(), 1) - 1);
        }
        if (action == MoveHome) return model_->index(0, 0);
    }
    return QTableView::moveCursor(action, modifiers);
}

void SheetGrid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // During an edit, Enter is left to Qt, which ends the edit; closeEditor then makes the same
    // step down.
    if (enter && state() != EditingState && event->modifiers() == Qt::NoModifier) {
        step(1, 0);
        return;
    }
    QTableView::keyPressEvent(event);
}

void SheetGrid::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTableView::wheelEvent(event);
        return;
    }
    // A notch is 120 eighths of a degree.
    if (const int steps = event->angleDelta().y() / 120) emit zoomWheel(steps);
    // Accepted even when no step came out, so that the turn is not passed on to a parent widget.
    event->accept();
}

bool SheetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    // Qt selects an edit's text, for the first key typed over it to replace it; F2 and a double
    // click go on from the end of the text instead.
    if (trigger == EditKeyPressed || trigger == DoubleClicked) {
        // Editors are children of the viewport, and a closed one can linger hidden until Qt
        // deletes it, so only a visible one is touched. Moving to the end without marking drops
        // the selection.
        for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible()) editor->end(false);
        }
    }
    return true;
}

void SheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The hint is held back from Qt, which for a next or previous item would move by its own rules
    // and open another edit there. The edit is closed first, then the hint is turned into a step.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    switch (hint) {
        case QAbstractItemDelegate::SubmitModelCache:
            // Qt gives this hint when Enter ends an edit, and the next two for Tab and Shift+Tab.
            step(1, 0);
            break;
        case QAbstractItemDelegate::EditNextItem:
            step(0, 1);
            break;
        case QAbstractItemDelegate::EditPreviousItem:
            step(0, -1);
            break;
        // Any other end, such as Escape, leaves the current cell where it is.
        default:
            break;
    }
}

void SheetGrid::step(int rows, int cols) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    // At an edge the current cell stays put instead of wrapping to the next row or column. A valid
    // current index means there is at least one row and one column, so the upper limits are never
    // below 0.
    const QModelIndex next =
        model_->index(std::clamp(current.row() + rows, 0, model_->rowCount() - 1),
                      std::clamp(current.column() + cols, 0, model_->columnCount() - 1));
    setCurrentIndex(next);
}

}  // namespace spreadsheet
