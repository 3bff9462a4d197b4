/*
 * Shows the active workbook in a main window: a cell bar, a find bar, the grid and the sheet tabs,
 * with menus and shortcuts that edit, search, save and print. An edit made here becomes a step
 * that apply() hands to the workbook; refresh() then rereads the title, tabs, cells and layout, so
 * the widgets follow the workbook. The flag layingOut_ tells the window's own resizing of sections
 * from a drag by the user. The grid and its model count rows and columns from 0, the workbook from
 * 1; sheets count from 0 in both.
 */
#include "spreadsheet/window/SheetWindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/ErrorReport.h"
#include "platform/FormatSettings.h"
#include "platform/Interaction.h"
#include "spreadsheet/csv/CellBlockText.h"
#include "spreadsheet/csv/CsvLoad.h"
#include "spreadsheet/look/SheetTableModel.h"
#include "spreadsheet/model/CellEdits.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/model/FindText.h"
#include "spreadsheet/model/RowHeights.h"
#include "spreadsheet/model/SelectionSummary.h"
#include "spreadsheet/objects/Application.h"
#include "spreadsheet/window/SheetGrid.h"

namespace spreadsheet {

namespace {

const QString Caption = QStringLiteral("Электронная таблица");

// The width of the cell bar's reference, in pixels.
constexpr int ReferenceWidth = 64;

// Padding a column shows besides its characters, in pixels.
constexpr double ColumnPadding = 5;

// The window's size where the screen has room for it, and the room its frame and caption take
// around it, in pixels.
constexpr QSize PreferredSize(900, 600);
constexpr QSize FrameAllowance(16, 48);

}  // namespace

// Widgets made here without a parent get one when the layouts, the status bar and
// setCentralWidget() take them in. digitWidth_ has to be known before the body runs, because
// setZoom() turns it into column widths.
SheetWindow::SheetWindow(Application& app)
    : app_(app),
      model_(new SheetTableModel(this)),
      grid_(new SheetGrid(model_)),
      tabs_(new QTabBar),
      cellReference_(new QLabel),
      cellEdit_(new QLineEdit),
      selectionSummary_(new QLabel),
      findBar_(new QWidget),
      findEdit_(new QLineEdit),
      findStatus_(new QLabel),
      digitWidth_(
          QFontMetricsF(QFont(DefaultFontName, int(DefaultFontSize))).horizontalAdvance(u'0')),
      zoomLevel_(new QLabel) {
    setObjectName("SheetWindow");
    setWindowTitle(Caption);
    placeOnScreen();

    QMenu* file = menuBar()->addMenu("Файл");
    file->setObjectName("fileMenu");
    // Besides making the menu entry, this puts it into bookActions_, which refresh() enables only
    // while a workbook is active.
    auto command = [this, file](const char* name, const QString& text, QKeySequence keys,
                                void (SheetWindow::*run)()) {
        QAction* action = file->addAction(text);
        action->setObjectName(name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, Guarded([this, run] { (this->*run)(); }));
        bookActions_ << action;
    };
    command("saveAction", "Сохранить", QKeySequence::Save, &SheetWindow::save);
    command("saveAsAction", "Сохранить как…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
            &SheetWindow::saveAs);
    file->addSeparator();
    command("printAction", "Печать…", QKeySequence::Print, &SheetWindow::print);
    command("previewAction", "Предварительный просмотр", {}, &SheetWindow::preview);
    command("exportPdfAction", "Экспорт в PDF…", {}, &SheetWindow::exportPdf);
    file->addSeparator();
    // Made by hand and kept out of bookActions_, so the window can be closed from the menu with no
    // workbook active.
    QAction* closeAction = file->addAction("Закрыть");
    closeAction->setObjectName("closeAction");
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    QMenu* editMenu = menuBar()->addMenu("Правка");
    editMenu->setObjectName("editMenu");
    auto edit = [this, editMenu](const char* name, const QString& text, QList<QKeySequence> keys,
                                 void (SheetWindow::*run)()) {
        QAction* action = editMenu->addAction(text);
        action->setObjectName(name);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, Guarded([this, run] { (this->*run)(); }));
        return action;
    };
    // Undo and redo stay out of bookActions_: refresh() enables them by canUndo() and canRedo(),
    // not by the mere presence of a workbook.
    undoAction_ =
        edit("undoAction", "Отменить", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &SheetWindow::undo);
    redoAction_ =
        edit("redoAction", "Повторить",
             {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
             &SheetWindow::redo);
    editMenu->addSeparator();
    bookActions_ << edit("cutAction", "Вырезать", {QKeySequence::Cut}, &SheetWindow::cut)
                 << edit("copyAction", "Копировать", {QKeySequence::Copy}, &SheetWindow::copy)
                 << edit("pasteAction", "Вставить", {QKeySequence::Paste}, &SheetWindow::paste)
                 << edit("clearAction", "Очистить", {QKeySequence(Qt::Key_Delete)},
                         &SheetWindow::clearSelection);
    editMenu->addSeparator();
    bookActions_ << edit("findAction", "Найти…", {QKeySequence::Find}, &SheetWindow::openFindBar);

    grid_->setObjectName("sheetGrid");
    for (QHeaderView* header : {grid_->horizontalHeader(), grid_->verticalHeader()}) {
        // With Qt's own minimum, a narrow column or a low row would be forced up to the style's
        // smallest size, and a drag could not bring a column down to 0.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Interactive);
    }
    // applyLayout() and setZoom() resize sections too and end up in this handler; without the
    // layingOut_ test their sizes would be written back to the workbook as edits. Only the column
    // header is connected, so dragging a row changes the view alone.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int pixels) {
                if (!layingOut_) RunGuarded([&] { columnDragged(col + 1, pixels); });
            });
    connect(grid_, &SheetGrid::zoomWheel, this,
            [this](int steps) { setZoom(zoom_ + steps * ZoomStep); });
    auto zoomKeys = [this](QList<QKeySequence> keys, int step) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, [this, step] { setZoom(zoom_ + step); });
        }
    };
    // Ctrl+= is listed besides the standard keys because on many keyboards the plus sign shares
    // that key and needs Shift.
    zoomKeys({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, ZoomStep);
    zoomKeys({QKeySequence::ZoomOut}, -ZoomStep);
    zoomLevel_->setObjectName("zoomLevel");
    // Gives both headers their default section sizes and fills the zoom label before the first
    // sheet arrives.
    setZoom(100);

    // The model reports what was typed with its own zero-based row and column; enterText() does
    // the shift to the workbook's numbering.
    connect(model_, &SheetTableModel::typed, this, [this](int row, int col, const QString& text) {
        RunGuarded([&] { enterText(row, col, text); });
    });
    auto turn = [this](QKeyCombination keys, int delta) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, delta] { turnSheet(delta); });
    };
    turn(Qt::CTRL | Qt::Key_PageDown, 1);
    turn(Qt::CTRL | Qt::Key_PageUp, -1);

    tabs_->setObjectName("sheetTabs");
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    // Clicking a tab, turnSheet(), showStep() and findNext() all change sheets through this
    // signal; refresh() blocks it and sets the sheet itself.
    connect(tabs_, &QTabBar::currentChanged, this, &SheetWindow::showSheet);

    cellReference_->setObjectName("cellReference");
    cellReference_->setFixedWidth(ReferenceWidth);
    cellReference_->setAlignment(Qt::AlignCenter);
    cellEdit_->setObjectName("cellEdit");
    connect(cellEdit_, &QLineEdit::returnPressed, this, Guarded([this] { commitCellEdit(); }));
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), cellEdit_);
    // Escape counts only while this field has the focus. With the default window-wide context it
    // would clash with the find field's Escape, and Qt activates neither of two ambiguous
    // shortcuts.
    cancel->setContext(Qt::WidgetShortcut);
    connect(cancel, &QShortcut::activated, this, [this] { cancelCellEdit(); });
    // These connections belong to the selection model the grid has now. Giving the grid another
    // model would replace it and leave the cell bar and the summary without updates, so setSheet()
    // swaps the sheet inside the same model.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showCurrentCell(); });
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectionSummary(); });
    selectionSummary_->setObjectName("selectionSummary");
    statusBar()->addPermanentWidget(selectionSummary_);
    statusBar()->addPermanentWidget(zoomLevel_);

    findBar_->setObjectName("findBar");
    findEdit_->setObjectName("findEdit");
    findStatus_->setObjectName("findStatus");
    auto* findNextButton = new QPushButton("Далее");
    findNextButton->setObjectName("findNextButton");
    auto* findCloseButton = new QPushButton("Закрыть");
    findCloseButton->setObjectName("findCloseButton");
    connect(findEdit_, &QLineEdit::returnPressed, this, Guarded([this] { findNext(); }));
    connect(findNextButton, &QPushButton::clicked, this, Guarded([this] { findNext(); }));
    connect(findCloseButton, &QPushButton::clicked, this, [this] { closeFindBar(); });
    auto* closeFind = new QShortcut(QKeySequence(Qt::Key_Escape), findEdit_);
    closeFind->setContext(Qt::WidgetShortcut);
    connect(closeFind, &QShortcut::activated, this, [this] { closeFindBar(); });
    // Belongs to the whole window, so the search can be repeated from the grid while the find bar
    // is hidden.
    auto* again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, Guarded([this] { findNext(); }));
    auto* findRow = new QHBoxLayout(findBar_);
    findRow->setContentsMargins(2, 2, 2, 2);
    findRow->addWidget(new QLabel("Найти:"));
    findRow->addWidget(findEdit_, 1);
    findRow->addWidget(findNextButton);
    findRow->addWidget(findCloseButton);
    findRow->addWidget(findStatus_, 1);
    findBar_->hide();

    auto* cellBar = new QHBoxLayout;
    cellBar->setContentsMargins(2, 2, 2, 2);
    cellBar->addWidget(cellReference_);
    cellBar->addWidget(cellEdit_);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(cellBar);
    layout->addWidget(findBar_);
    layout->addWidget(grid_);
    layout->addWidget(tabs_, 0, Qt::AlignLeft);
    setCentralWidget(central);
    grid_->setFocus();
    // Until the first refresh() restarts this clock, scheduleRefresh() measures its waiting time
    // from here.
    sinceRefresh_.start();
}

// Gathers many change notices into one refresh: while one is pending, further calls do nothing.
// The wait is what remains of MinRefreshInterval since the last refresh; were the interval 100 ms
// and 30 ms had passed, it would be 70 ms, and after 100 ms or more it is 0. With the window as
// its context, the timer does nothing once the window is destroyed.
void SheetWindow::scheduleRefresh() {
    if (refreshPending_) return;
    refreshPending_ = true;
    qint64 wait = std::max<qint64>(0, MinRefreshInterval - sinceRefresh_.elapsed());
    QTimer::singleShot(int(wait), this, [this] { refresh(); });
}

// Refreshing first keeps the window from appearing with a stale or empty grid.
void SheetWindow::showUpToDate() {
    refresh();
    show();
}

int SheetWindow::shownSheet() const {
    return tabs_->currentIndex();
}

void SheetWindow::takePlace(const QRect& place, int zoom) {
    setGeometry(place);
    setZoom(zoom);
}

// Brings the whole window in line with the active workbook, or empties it when there is none. Tabs
// come before the sheet, since the chosen tab decides which sheet is shown; layout, cell bar and
// summary come last because they read the model's sheet.
void SheetWindow::refresh() {
    // Cleared at the start, so a change reported while this refresh runs can schedule the next
    // one.
    refreshPending_ = false;
    sinceRefresh_.restart();
    const auto& book = app_.activeWorkbook();
    setWindowTitle(book ? Caption + " — " + QString::fromStdString(app_.bookName(*book)) : Caption);
    for (QAction* action : bookActions_)
        action->setEnabled(bool(book));
    undoAction_->setEnabled(book && book->canUndo());
    redoAction_->setEnabled(book && book->canRedo());

    QStringList names;
    for (int i = 0; book && i < book->sheetCount(); ++i) {
        names << QString::fromStdString(book->sheet(i).name());
    }
    // The same workbook keeps its current tab; a different one opens at its first sheet.
    // shownBook_ serves for this comparison alone.
    int current = book.get() == shownBook_ ? tabs_->currentIndex() : 0;
    shownBook_ = book.get();
    // Sheets may have gone since the last refresh: with index 3 current and two sheets left,
    // clamping gives 1. An index of -1, from a tab bar that was empty, becomes 0, and no sheets at
    // all give -1.
    current = names.isEmpty() ? -1 : std::clamp(current, 0, int(names.size()) - 1);
    {
        // Removing, adding and choosing tabs emits currentChanged, which would run showSheet() on
        // a half-built tab bar.
        QSignalBlocker blocker(tabs_);
        bool same = tabs_->count() == names.size();
        for (int i = 0; same && i < names.size(); ++i)
            same = tabs_->tabText(i) == names[i];
        // The tabs are rebuilt only if their number, names or order differ, so an ordinary cell
        // edit leaves them alone.
        if (!same) {
            while (tabs_->count() > 0)
                tabs_->removeTab(0);
            for (const QString& name : names)
                tabs_->addTab(name);
        }
        tabs_->setCurrentIndex(current);
    }

    const sheet::Worksheet* sheet = current >= 0 ? &book->sheet(current) : nullptr;
    // Only a change of sheet goes through setSheet(), which moves the current cell to A1. For the
    // same sheet the model is just told of the change, so an edit does not throw the user back to
    // the top.
    if (sheet != model_->sheet()) {
        setSheet(sheet);
    } else {
        model_->sheetChanged();
    }
    applyLayout();
    showCurrentCell();
    showSelectionSummary();
}

// Runs when the current tab changes. Qt reports -1 when no tab is left, and the range check drops
// that as well as an index the workbook no longer has.
void SheetWindow::showSheet(int index) {
    const auto& book = app_.activeWorkbook();
    if (!book || index < 0 || index >= book->sheetCount()) return;
    setSheet(&book->sheet(index));
    applyLayout();
    showCurrentCell();
    showSelectionSummary();
}

// Stops at the first and the last sheet instead of going round; there the index stays the same and
// the tab bar emits nothing.
void SheetWindow::turnSheet(int delta) {
    if (tabs_->count() == 0) return;
    tabs_->setCurrentIndex(std::clamp(tabs_->currentIndex() + delta, 0, tabs_->count() - 1));
}

// Sizes and centres the window with its frame counted in. On an area of 1280 by 720 at the origin
// the size stays 900 by 600, framed 916 by 648, and the window goes to 182, 36. On 800 by 600 it
// shrinks to 784 by 552 and goes to 0, 0.
void SheetWindow::placeOnScreen() {
    const QRect area = screen()->availableGeometry();
    const QSize size = PreferredSize.boundedTo(area.size() - FrameAllowance);
    resize(size);
    // move() places the frame: centred, the whole window lies inside the area.
    const QSize framed = size + FrameAllowance;
    move(area.x() + std::max(0, (area.width() - framed.width()) / 2),
         area.y() + std::max(0, (area.height() - framed.height()) / 2));
}

// Gives the workbook an edit may change, or null when none is active or the grid shows no sheet;
// callers test for null before building a step.
sheet::Workbook* SheetWindow::editedBook() const {
    const auto& book = app_.activeWorkbook();
    return book && model_->sheet() ? book.get() : nullptr;
}

// Turns the grid's selection into one-based ranges with both ends included, one for each rectangle
// Qt keeps.
std::vector<sheet::CellRange> SheetWindow::selectedRanges() const {
    std::vector<sheet::CellRange> ranges;
    for (const QItemSelectionRange& range : grid_->selectionModel()->selection()) {
        ranges.push_back(
            {range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1});
    }
    // With nothing selected the current cell stands in for the selection. This matters after
    // setSheet(), which makes A1 current without selecting it. The result is empty only if there
    // is no current cell either.
    const QModelIndex current = grid_->currentIndex();
    if (ranges.empty() && current.isValid())
        ranges.push_back(
            {current.row() + 1, current.column() + 1, current.row() + 1, current.column() + 1});
    return ranges;
}

// Takes zero-based places from the grid and sends the text as a block of one record with one
// field, through the same TypingStep as paste(), so typed and pasted text are read under the same
// format settings.
void SheetWindow::enterText(int row, int col, const QString& text) {
    sheet::Workbook* book = editedBook();
    if (!book) return;
    apply(sheet::TypingStep(*book, shownSheet(), row + 1, col + 1, {{text.toStdString()}},
                            UserFormatSettings()));
}

// Typing, pasting, clearing and column widths all reach the workbook here. The refresh is
// immediate, not scheduled, so callers find the tabs, cells and layout up to date when this
// returns.
void SheetWindow::apply(sheet::EditStep step) {
    if (sheet::Workbook* book = editedBook()) book->apply(std::move(step));
    refresh();
}

void SheetWindow::clearSelection() {
    if (sheet::Workbook* book = editedBook())
        apply(sheet::ClearingStep(*book, shownSheet(), selectedRanges()));
}

// The smallest rectangle around all selected ranges: A1:B2 together with D4 gives A1:D4. It can
// therefore hold cells that are not selected, which copy() takes along, while clearSelection()
// works on the ranges themselves. Without any range it is a default CellRange.
sheet::CellRange SheetWindow::selectedBlock() const {
    const std::vector<sheet::CellRange> ranges = selectedRanges();
    if (ranges.empty()) return {};
    sheet::CellRange block = ranges.front();
    for (const sheet::CellRange& range : ranges) {
        block.row1 = std::min(block.row1, range.row1);
        block.col1 = std::min(block.col1, range.col1);
        block.row2 = std::max(block.row2, range.row2);
        block.col2 = std::max(block.col2, range.col2);
    }
    return block;
}

void SheetWindow::copy() {
    const sheet::Worksheet* sheet = model_->sheet();
    if (!sheet) return;
    const sheet::CellRange block = selectedBlock();
    auto* data = new QMimeData;
    // The same block goes out in two forms, tab-separated text and HTML, and the receiving program
    // picks the one it can use. The clipboard takes ownership of the data object.
    data->setText(QString::fromStdString(csv::BlockTabText(*sheet, block, UserFormatSettings())));
    data->setHtml(QString::fromStdString(csv::BlockHtml(*sheet, block, UserFormatSettings())));
    QGuiApplication::clipboard()->setMimeData(data);
}

// The copy has to come first, as clearing empties the cells it reads.
void SheetWindow::cut() {
    copy();
    clearSelection();
}

// Reads the clipboard's plain text, not its HTML, and splits it at tabs. Only the top left corner
// of the selected block is passed on, so the size of the selection does not limit what is pasted.
void SheetWindow::paste() {
    sheet::Workbook* book = editedBook();
    if (!book) return;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    const sheet::CellRange block = selectedBlock();
    apply(sheet::TypingStep(*book, shownSheet(), block.row1, block.col1,
                            csv::DelimitedRecords(text, '\t'), UserFormatSettings()));
}

// The menu entry's enabled state dates from the last refresh, so canUndo() is asked again before
// the step is taken.
void SheetWindow::undo() {
    sheet::Workbook* book = editedBook();
    if (book && book->canUndo()) showStep(book->undo());
}

void SheetWindow::redo() {
    sheet::Workbook* book = editedBook();
    if (book && book->canRedo()) showStep(book->redo());
}

// Leads the user to what an undo or redo has changed. The refresh comes first so that tabs and
// model match the workbook before a cell is chosen. The sheet is that of the first changed cell,
// else of the first changed width, else -1 for none. A step with widths alone turns to its sheet
// and leaves the selection there.
void SheetWindow::showStep(const sheet::EditStep& step) {
    refresh();
    const int sheet = !step.cells.empty()    ? step.cells.front().sheet
                      : !step.widths.empty() ? step.widths.front().sheet
                                             : -1;
    // Changing the tab runs showSheet() at once, so the indexes made below already refer to the
    // right sheet.
    if (sheet >= 0 && sheet != tabs_->currentIndex()) tabs_->setCurrentIndex(sheet);
    if (step.cells.empty()) return;
    // Starts from the first changed cell and grows to enclose them all: changes in B2 and D5
    // select B2:D5.
    sheet::CellRange bounds{step.cells.front().row, step.cells.front().col, step.cells.front().row,
                            step.cells.front().col};
    for (const sheet::CellChange& cell : step.cells) {
        bounds.row1 = std::min(bounds.row1, cell.row);
        bounds.col1 = std::min(bounds.col1, cell.col);
        bounds.row2 = std::max(bounds.row2, cell.row);
        bounds.col2 = std::max(bounds.col2, cell.col);
    }
    const QModelIndex first = model_->index(bounds.row1 - 1, bounds.col1 - 1);
    // The order counts: setCurrentIndex() selects a single cell, and the select() after it widens
    // the selection to the whole rectangle without moving the current cell.
    grid_->setCurrentIndex(first);
    grid_->selectionModel()->select(
        QItemSelection(first, model_->index(bounds.row2 - 1, bounds.col2 - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void SheetWindow::showCurrentCell() {
    const QModelIndex current = grid_->currentIndex();
    const sheet::Worksheet* sheet = model_->sheet();
    const bool valid = sheet && current.isValid();
    // Row 0 and column 2 of the grid read as C1.
    cellReference_->setText(valid
                                ? QString::fromStdString(sheet::ColumnName(current.column() + 1)) +
                                      QString::number(current.row() + 1)
                                : QString());
    cellEdit_->setEnabled(valid);
    // A refresh may come while the user is typing in the cell bar; text that is changed and not
    // yet committed must not be overwritten. setText() below resets the modified mark.
    if (cellEdit_->hasFocus() && cellEdit_->isModified()) return;
    cellEdit_->setText(valid ? current.data(Qt::EditRole).toString() : QString());
}

// While enterText() refreshes the window, the field still has the focus and its modified text, so
// showCurrentCell() leaves it alone. Only after the focus has gone to the grid does the second
// call replace the typed text with what the cell now holds.
void SheetWindow::commitCellEdit() {
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid()) enterText(current.row(), current.column(), cellEdit_->text());
    grid_->setFocus();
    showCurrentCell();
}

void SheetWindow::cancelCellEdit() {
    // Giving up the focus is what discards the typed text: showCurrentCell() would otherwise keep
    // it as an edit in progress.
    grid_->setFocus();
    showCurrentCell();
}

// Through selectedRanges() a lone current cell is summed up as a selection of one; with no sheet
// the label is emptied.
void SheetWindow::showSelectionSummary() {
    const sheet::Worksheet* sheet = model_->sheet();
    selectionSummary_->setText(
        sheet ? QString::fromStdString(sheet::SelectionSummaryText(
                    sheet::SummarizeSelection(*sheet, selectedRanges()), UserFormatSettings()))
              : QString());
}

void SheetWindow::openFindBar() {
    findBar_->show();
    // Selecting the former search text lets new typing replace it, while Enter repeats the old
    // search.
    findEdit_->setFocus();
    findEdit_->selectAll();
}

void SheetWindow::closeFindBar() {
    findBar_->hide();
    grid_->setFocus();
}

// Searches on from the current cell, or from row 0 and column 0, ahead of the first cell, when
// there is none. With no search text it opens the find bar instead.
void SheetWindow::findNext() {
    sheet::Workbook* book = editedBook();
    if (!book) return;
    if (findEdit_->text().isEmpty()) {
        openFindBar();
        return;
    }
    // The bar may be hidden when the shortcut repeats a search, and the message that nothing was
    // found appears in it.
    findBar_->show();
    const QModelIndex current = grid_->currentIndex();
    const sheet::CellPlace from{shownSheet(), current.isValid() ? current.row() + 1 : 0,
                                current.isValid() ? current.column() + 1 : 0};
    const std::optional<sheet::CellPlace> found =
        sheet::FindNext(*book, from, findEdit_->text().toStdString(), UserFormatSettings());
    if (!found) {
        findStatus_->setText("Не найдено: «" + findEdit_->text() + "».");
        return;
    }
    findStatus_->clear();
    // The tab must change first: that puts the found sheet into the model and makes A1 current,
    // and only then can the found cell be made current. The focus stays where it was, so Enter in
    // the find field goes on to the next match.
    if (found->sheet != tabs_->currentIndex()) tabs_->setCurrentIndex(found->sheet);
    const QModelIndex cell = model_->index(found->row - 1, found->col - 1);
    grid_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    grid_->scrollTo(cell);
}

// A new sheet in the grid brings every section back to its default size, and A1 is its current
// cell.
void SheetWindow::setSheet(const sheet::Worksheet* sheet) {
    model_->setSheet(sheet);
    // Both records describe sizes already given to the sections. As those are back at their
    // defaults, the records must be emptied too, or applyLayout() would take old sizes for shown
    // ones. The callers run applyLayout() right after this.
    rowHeights_.clear();
    widthsShown_.clear();
    if (sheet)
        grid_->selectionModel()->setCurrentIndex(model_->index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
}

// Merged areas as spans; set column widths and row heights in proportion to the units they
// were put in (characters of the default font, points). A row is resized only when the height
// it shows has changed since the last layout, so a row the user dragged keeps its size.
void SheetWindow::applyLayout() {
    // Spans are built anew each time, so an area that is no longer merged does not stay joined in
    // the grid.
    grid_->clearSpans();
    const sheet::Worksheet* sheet = model_->sheet();
    if (!sheet) return;
    // Puts the former value back on every way out, so a call from within setZoom() leaves the flag
    // set for its caller.
    const QScopedValueRollback layingOut(layingOut_, true);
    for (const auto& merged : sheet->merges()) {
        // Qt wants a zero-based corner and counts of rows and columns: B2:C4 becomes corner 1, 1
        // with 3 rows and 2 columns.
        grid_->setSpan(merged.row1 - 1, merged.col1 - 1, merged.row2 - merged.row1 + 1,
                       merged.col2 - merged.col1 + 1);
    }
    // A column whose width went (an undone drag) takes the default width again.
    for (const auto& [col, width] : widthsShown_) {
        if (!sheet->columnWidths().contains(col))
            grid_->horizontalHeader()->resizeSection(col - 1, columnPixels(DefaultColumnWidth));
    }
    for (const auto& [col, width] : sheet->columnWidths()) {
        grid_->horizontalHeader()->resizeSection(col - 1, columnPixels(width));
    }
    widthsShown_ = sheet->columnWidths();
    // A row can have a height of its own below the last used cell, so the last key of the height
    // map may extend the range.
    int lastRow = sheet->lastRow();
    if (!sheet->rowHeights().empty())
        lastRow = std::max(lastRow, sheet->rowHeights().rbegin()->first);
    std::vector<double> heights = ShownRowHeights(*sheet, lastRow);
    // Both lists are padded to the same length with the default height, so they compare row by
    // row. If 10 rows were laid out and 7 are needed now, rows 8 to 10 compare with the default
    // and shrink or grow back to it if they differed.
    rowHeights_.resize(std::max(rowHeights_.size(), heights.size()), DefaultRowHeight);
    heights.resize(rowHeights_.size(), DefaultRowHeight);
    for (int row = 0; row < int(heights.size()); ++row) {
        if (heights[row] != rowHeights_[row]) {
            grid_->verticalHeader()->resizeSection(row, rowPixels(heights[row]));
        }
    }
    rowHeights_ = std::move(heights);
}

// Padding and digits are both scaled. With digits 7 pixels wide, a width of 10 gives 75 pixels at
// 100 % and 150 at 200 %. A width of 0 gets no padding either, so the column vanishes.
int SheetWindow::columnPixels(double width) const {
    return width > 0 ? qRound((width * digitWidth_ + ColumnPadding) * zoom_ / 100.0) : 0;
}

// Undoes columnPixels() and rounds to hundredths of a character: with 7-pixel digits at 100 %, 100
// pixels give 95 / 7, stored as 13.57. A column dragged narrower than its padding would come out
// negative, so 3 pixels give 0.01; only a drag to 0 gives width 0. Here col is already one-based.
void SheetWindow::columnDragged(int col, int pixels) {
    sheet::Workbook* book = editedBook();
    if (!book) return;
    const double characters =
        pixels <= 0
            ? 0
            : std::max(
                  0.01,
                  std::round((pixels * 100.0 / zoom_ - ColumnPadding) / digitWidth_ * 100) / 100);
    const auto& widths = book->sheet(shownSheet()).columnWidths();
    const auto found = widths.find(col);
    // A column without a width of its own counts as having the default one. If the drag ends at
    // the width already in force, no step is made.
    if ((found == widths.end() ? DefaultColumnWidth : found->second) == characters) return;
    apply(sheet::WidthStep(*book, shownSheet(), col, characters));
}

// A point is 1/72 inch: 15 points at 96 dots per inch are 20 pixels, and 30 at a zoom of 150 %.
int SheetWindow::rowPixels(double height) const {
    return qRound(height * logicalDpiY() / 72.0 * zoom_ / 100.0);
}

void SheetWindow::setZoom(int percent) {
    // Set before the headers are touched, because a new default size also resizes existing
    // sections, and those reports must not be taken for drags.
    const QScopedValueRollback layingOut(layingOut_, true);
    // Wheel and keys add their steps without looking at the limits, which are kept here.
    zoom_ = std::clamp(percent, MinZoom, MaxZoom);
    zoomLevel_->setText(QString::number(zoom_) + " %");
    model_->setZoom(zoom_ / 100.0);
    grid_->horizontalHeader()->setDefaultSectionSize(columnPixels(DefaultColumnWidth));
    grid_->verticalHeader()->setDefaultSectionSize(rowPixels(DefaultRowHeight));
    // Every row the sheet sizes takes its height anew.
    rowHeights_.clear();
    applyLayout();
}

void SheetWindow::save() {
    if (const auto& book = app_.activeWorkbook()) app_.saveWorkbook(*book);
}

void SheetWindow::saveAs() {
    if (const auto& book = app_.activeWorkbook()) app_.saveWorkbookToChosenFile(*book);
}

void SheetWindow::print() {
    const auto& book = app_.activeWorkbook();
    if (!book) return;
    switch (app_.print(*book, true)) {
        case PrintResult::NoPrinter:
            CurrentInteraction().ShowMessage("Принтер не установлен.");
            break;
        case PrintResult::Failed:
            CurrentInteraction().ShowMessage("Книгу не удалось напечатать.");
            break;
        // These two outcomes need no message: the pages were printed, or the user called it off.
        case PrintResult::Printed:
        case PrintResult::Cancelled:
            break;
    }
}

void SheetWindow::preview() {
    if (const auto& book = app_.activeWorkbook()) app_.preview(*book);
}

void SheetWindow::exportPdf() {
    if (const auto& book = app_.activeWorkbook()) app_.exportPdfToChosenFile(*book);
}

// Closes without asking about changes and without telling the application through windowClosed();
// compare closeConfirmed(), which skips only the question.
void SheetWindow::closeForQuit() {
    quitting_ = true;
    close();
}

void SheetWindow::closeConfirmed() {
    confirmed_ = true;
    close();
}

// Asks about each changed workbook in turn and returns true only if the window may close. Cancel,
// or a save that is not carried out, stops at once, but earlier answers stand: with Yes, No and
// Cancel for three workbooks, the first stays saved and the window stays open.
bool SheetWindow::confirmClose() {
    const std::vector<Application::OpenBook> books = app_.workbooks();
    for (const auto& open : books) {
        sheet::Workbook& book = *open.book;
        if (!book.isChanged()) continue;
        // Show the workbook the question is about.
        app_.activate(book);
        // Refreshed directly, since a scheduled refresh could come only after the question is
        // already on the screen.
        refresh();
        switch (app_.askToSaveChanges(book)) {
            case Answer::Yes:
                // An exception is reported here and counts as a refusal to close, so unsaved
                // changes are not lost and nothing is thrown out of Qt's event handling.
                try {
                    if (!app_.saveWorkbook(book)) return false;
                } catch (...) {
                    ReportCurrentException();
                    return false;
                }
                break;
            case Answer::No:
                break;
            case Answer::Cancel:
                return false;
        }
    }
    return true;
}

void SheetWindow::closeEvent(QCloseEvent* event) {
    // The flags are tested first, so a close that is already settled puts no question. Ignoring
    // the event is what keeps the window open.
    if (!quitting_ && !confirmed_ && !confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!quitting_) app_.windowClosed();
}

WindowMaker SheetWindows() {
    return [](Application& app) { return std::make_unique<SheetWindow>(app); };
}

// Gives null both when the application has no window and when its window is of another kind.
SheetWindow* SheetWindowOf(const Application& app) {
    return dynamic_cast<SheetWindow*>(app.window());
}

}  // namespace spreadsheet
