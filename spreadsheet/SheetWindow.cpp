/*
 * Shows the application's active workbook: its sheets as tabs, the current one in the grid, and a
 * file menu that passes its commands on to the Application. Changes come in through
 * scheduleRefresh, which gathers them into one refresh; that brings the title, menu, tabs and
 * model up to date and ends in applyLayout. A change of tab takes the shorter way through
 * showSheet. Closing asks about each changed workbook unless the application itself is quitting.
 */
#include "spreadsheet/SheetWindow.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ErrorReport.h"
#include "platform/Interaction.h"
#include "spreadsheet/Application.h"
#include "spreadsheet/Defaults.h"
#include "spreadsheet/RowHeights.h"
#include "spreadsheet/SheetGrid.h"
#include "spreadsheet/SheetTableModel.h"

namespace spreadsheet {

namespace {

const QString Caption = QStringLiteral("Электронная таблица");

// Padding a column shows besides its characters, in pixels.
constexpr double ColumnPadding = 5;

}  // namespace

SheetWindow::SheetWindow(Application& app)
    : app_(app),
      model_(new SheetTableModel(this)),
      grid_(new SheetGrid(model_)),
      tabs_(new QTabBar),
      digitWidth_(
          QFontMetricsF(QFont(DefaultFontName, int(DefaultFontSize))).horizontalAdvance(u'0')) {
    setObjectName("SheetWindow");
    setWindowTitle(Caption);
    resize(900, 600);

    QMenu* file = menuBar()->addMenu("Файл");
    file->setObjectName("fileMenu");
    // Commands made here join bookActions_, which refresh disables while no workbook is open. The
    // close command is made separately and stays enabled.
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
    QAction* closeAction = file->addAction("Закрыть");
    closeAction->setObjectName("closeAction");
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    grid_->setObjectName("sheetGrid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QHeaderView* header : {grid_->horizontalHeader(), grid_->verticalHeader()}) {
        // Without this a column of width 0 could not shrink to nothing, since headers enforce a
        // minimum size.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Interactive);
    }
    grid_->horizontalHeader()->setDefaultSectionSize(columnPixels(DefaultColumnWidth));
    grid_->verticalHeader()->setDefaultSectionSize(rowPixels(DefaultRowHeight));

    tabs_->setObjectName("sheetTabs");
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    connect(tabs_, &QTabBar::currentChanged, this, &SheetWindow::showSheet);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_);
    layout->addWidget(tabs_, 0, Qt::AlignLeft);
    setCentralWidget(central);
    // scheduleRefresh reads the elapsed time, so the clock has to run before the first call.
    sinceRefresh_.start();
}

void SheetWindow::scheduleRefresh() {
    // A refresh already on its way will pick up this change too, so a burst of calls costs one
    // refresh.
    if (refreshPending_) return;
    refreshPending_ = true;
    // If 30 ms have passed since the last refresh, this waits the interval less 30 ms; once the
    // interval is over, the wait is 0 and the refresh runs from the event loop, not inside this
    // call.
    qint64 wait = std::max<qint64>(0, MinRefreshInterval - sinceRefresh_.elapsed());
    QTimer::singleShot(int(wait), this, [this] { refresh(); });
}

void SheetWindow::refresh() {
    // Cleared before the work, so that a change arriving during the refresh can schedule another.
    refreshPending_ = false;
    sinceRefresh_.restart();
    const auto& book = app_.activeWorkbook();
    setWindowTitle(book ? Caption + " — " + QString::fromStdString(app_.bookName(*book)) : Caption);
    for (QAction* action : bookActions_)
        action->setEnabled(bool(book));

    QStringList names;
    for (int i = 0; book && i < book->sheetCount(); ++i) {
        names << QString::fromStdString(book->sheet(i).name());
    }
    // The same workbook keeps its tab; a different one opens at its first sheet.
    int current = book.get() == shownBook_ ? tabs_->currentIndex() : 0;
    shownBook_ = book.get();
    // Sheets may have gone since: with tab 4 current and three sheets left, this gives 2. With no
    // sheets it is -1, which leads to a null sheet below.
    current = names.isEmpty() ? -1 : std::clamp(current, 0, int(names.size()) - 1);
    {
        // Rebuilding the tabs would otherwise emit currentChanged and run showSheet on a
        // half-filled bar.
        QSignalBlocker blocker(tabs_);
        // Tabs are rebuilt only when their count, names or order differ.
        bool same = tabs_->count() == names.size();
        for (int i = 0; same && i < names.size(); ++i)
            same = tabs_->tabText(i) == names[i];
        if (!same) {
            while (tabs_->count() > 0)
                tabs_->removeTab(0);
            for (const QString& name : names)
                tabs_->addTab(name);
        }
        tabs_->setCurrentIndex(current);
    }

    const sheet::Worksheet* sheet = current >= 0 ? &book->sheet(current) : nullptr;
    // The same sheet is only repainted, since a reset would lose the selection and the sizes the
    // user dragged.
    if (sheet != model_->sheet()) {
        setSheet(sheet);
    } else {
        model_->sheetChanged();
    }
    applyLayout();
}

void SheetWindow::showSheet(int index) {
    const auto& book = app_.activeWorkbook();
    // The tab bar reports -1 when it has no current tab, and the workbook may have fewer sheets
    // than the bar until the next refresh.
    if (!book || index < 0 || index >= book->sheetCount()) return;
    setSheet(&book->sheet(index));
    applyLayout();
}

// A new sheet in the grid brings every section back to its default size.
void SheetWindow::setSheet(const sheet::Worksheet* sheet) {
    model_->setSheet(sheet);
    // The model reset puts the rows back to the default height, so the remembered heights no
    // longer hold; an empty list makes applyLayout compare with the default again.
    rowHeights_.clear();
}

// Merged areas as spans; set column widths and row heights in proportion to the units they
// were put in (characters of the default font, points). A row is resized only when the height
// it shows has changed since the last layout, so a row the user dragged keeps its size.
void SheetWindow::applyLayout() {
    // Spans of areas no longer merged would otherwise remain.
    grid_->clearSpans();
    const sheet::Worksheet* sheet = model_->sheet();
    if (!sheet) return;
    for (const auto& merged : sheet->merges()) {
        // Both ends belong to the area: rows 2 to 4 become a span of 3 that starts at row 1.
        grid_->setSpan(merged.row1 - 1, merged.col1 - 1, merged.row2 - merged.row1 + 1,
                       merged.col2 - merged.col1 + 1);
    }
    // Unlike rows, columns with a set width are resized at every layout; those without one are
    // left alone.
    for (const auto& [col, width] : sheet->columnWidths()) {
        grid_->horizontalHeader()->resizeSection(col - 1, columnPixels(width));
    }
    int lastRow = sheet->lastRow();
    // A row may have a set height below the last row that holds anything.
    if (!sheet->rowHeights().empty())
        lastRow = std::max(lastRow, sheet->rowHeights().rbegin()->first);
    std::vector<double> heights = ShownRowHeights(*sheet, lastRow);
    // Both lists are brought to the same length with the default height. If row 10 was 30 points
    // high and the sheet now ends at row 5, its new entry is the default, differs from 30 and so
    // resets the row.
    rowHeights_.resize(std::max(rowHeights_.size(), heights.size()), DefaultRowHeight);
    heights.resize(rowHeights_.size(), DefaultRowHeight);
    for (int row = 0; row < int(heights.size()); ++row) {
        if (heights[row] != rowHeights_[row]) {
            grid_->verticalHeader()->resizeSection(row, rowPixels(heights[row]));
        }
    }
    rowHeights_ = std::move(heights);
}

int SheetWindow::columnPixels(double width) const {
    // With digits 7 pixels wide, a width of 10 gives 75 pixels. Width 0 skips the padding, so the
    // column disappears.
    return width > 0 ? qRound(width * digitWidth_ + ColumnPadding) : 0;
}

int SheetWindow::rowPixels(double height) const {
    // A point is 1/72 inch: 15 points at 96 dpi make 20 pixels.
    return qRound(height * logicalDpiY() / 72.0);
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
        case PrintResult::Printed:
        // The user cancelled, so there is nothing to report.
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

void SheetWindow::closeForQuit() {
    // Must be set before close, which runs closeEvent; there it skips both the questions and the
    // windowClosed call.
    quitting_ = true;
    close();
}

bool SheetWindow::confirmClose() {
    // The loop walks its own copy of the list, since the dialogs and saves inside it may change
    // the application's.
    const std::vector<Application::OpenBook> books = app_.workbooks();
    for (const auto& open : books) {
        sheet::Workbook& book = *open.book;
        if (!book.isChanged()) continue;
        // Show the workbook the question is about.
        app_.activate(book);
        // Done directly, because a scheduled refresh would come too late for the question that
        // follows.
        refresh();
        switch (app_.askToSaveChanges(book)) {
            case Answer::Yes:
                try {
                    // A save that did not go through keeps the window open, so the changes are not
                    // lost.
                    if (!app_.saveWorkbook(book)) return false;
                } catch (...) {
                    // Reported here because an exception must not escape into Qt's event handling,
                    // from which closeEvent is called.
                    ReportCurrentException();
                    return false;
                }
                break;
            case Answer::No:
                break;
            case Answer::Cancel:
                // Stops the whole closing; workbooks already saved in earlier rounds stay saved.
                return false;
        }
    }
    return true;
}

void SheetWindow::closeEvent(QCloseEvent* event) {
    if (!quitting_ && !confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The application is told only when the closing began at the window; with closeForQuit it
    // started it itself.
    if (!quitting_) app_.windowClosed();
}

}  // namespace spreadsheet
