#pragma once

#include <QTableView>

namespace spreadsheet {

class SheetTableModel;

// The grid of the spreadsheet window. Qt's table paints the cells' fill colours, the grid lines
// and the selection; then the grid paints the texts and the borders of the visible rows, as a
// spreadsheet shows them:
// - a text that does not fit its cell shows its beginning; one aligned left (the general
//   alignment included) runs on over the empty cells to its right, hiding the grid lines it
//   crosses, up to the first cell that holds something; any other text is clipped to its cell;
// - numbers, dates and truth values never run on: one too wide for its cell shows "###";
// - a border where two cells meet is one line, whichever of them carries it.
// Ctrl+End goes to the last used cell (the last row and the last column that hold anything),
// Ctrl+Home to A1. A cell is edited as spreadsheets have it: typing over it, F2 or a double click
// opens its edit (F2 and the double click with the cursor after the text); Enter commits and goes
// down, Tab right and Shift+Tab left, Escape cancels; Enter outside an edit goes down too. Ctrl
// with the mouse wheel asks to zoom.
class SheetGrid : public QTableView {
    Q_OBJECT

public:
    // What a number too wide for its cell shows.
    static inline const QString TooWide = QStringLiteral("###");

    explicit SheetGrid(SheetTableModel* model, QWidget* parent = nullptr);

    // Where the cell's text is painted, in viewport coordinates: the cell's own rectangle (a
    // merged cell's whole area), widened over the empty cells its text runs on into.
    QRect textRect(int row, int col) const;
    // What the cell shows: its text, or TooWide for a number that does not fit.
    QString shownText(int row, int col) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void wheelEvent(QWheelEvent* event) override;

signals:
    // Ctrl and the wheel turned `steps` notches away from the user (towards: negative).
    void zoomWheel(int steps);

private:
    struct Span {
        int first, last;
    };
    Span visibleRows() const;
    Span visibleColumns() const;
    // Neither a value nor part of a merged area: a text may run on over it.
    bool blank(int row, int col) const;
    bool isText(int row, int col) const;
    int textWidth(int row, int col, const QString& text) const;
    // The x of the grid line right of a column, and the y of the one below a row.
    int lineRightOf(int col) const;
    int lineBelow(int row) const;
    void paintTexts(QPainter& painter) const;
    void paintText(QPainter& painter, int row, int col) const;
    void paintBorders(QPainter& painter) const;
    // Makes the cell `rows` down and `cols` right of the current one current, alone selected.
    void step(int rows, int cols);

    SheetTableModel* model_;
};

}  // namespace spreadsheet
