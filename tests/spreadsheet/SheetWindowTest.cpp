/*
 * Drives the spreadsheet application through its automation properties and checks the window that
 * shows it: texts and formats, refreshing, the questions on closing, saving under a name. A test
 * puts values through OleObject, lets the event loop run so that the window catches up, then reads
 * the tab bar, the table view and the actions. Answers to questions and file dialogs are queued in
 * `interaction` before the step that asks, and what was asked is read from `shown`.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <filesystem>

#include "platform/DateTime.h"
#include "spreadsheet/Applications.h"
#include "spreadsheet/SheetTableModel.h"
#include "spreadsheet/SheetWindow.h"
#include "tests/spreadsheet/ComponentFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

class SheetWindowTest : public ComponentTest {
protected:
    // A visible application with the start of a two-month notebook.
    OleObject notebook() {
        OleObject app = newApplication(2);
        app.put("Visible", true);
        OleObject sheet = app.get("Worksheets").get("Item", 1);
        sheet.put("Name", "Январь");
        app.get("Worksheets").get("Item", 2).put("Name", "Февраль");
        sheet.get("Columns").get("Item", 1).put("ColumnWidth", 20);
        sheet.get("Columns").get("Item", 2).put("ColumnWidth", 50);
        OleObject title = sheet.get("Range", "A1:E1");
        title.call("Merge");
        title.put("Value", "Январь");
        title.get("Font").put("Size", 12);
        title.get("Font").put("Bold", true);
        title.put("RowHeight", 30);
        OleObject heading = sheet.get("Range", "A2:E2");
        heading.get("Interior").put("Color", 12632256);
        // Border item 4 comes out as the last of the four numbers that BordersRole gives.
        heading.get("Borders").get("Item", 4).put("LineStyle", 1);
        OleObject cells = sheet.get("Cells");
        cells.get("Item", 3, 1).put("Value", Variant::FromDate(EncodeDate(2026, 1, 12)));
        cells.get("Item", 3, 2).put("Value", "Хлеб");
        cells.get("Item", 3, 3).put("Value", 3);
        cells.get("Item", 3, 4).put("Value", 25.5);
        app.get("Worksheets").get("Item", 2).get("Cells").get("Item", 1, 1).put("Value", "второй");
        return app;
    }

    // The window comes up at the event loop's next turn after "Visible".
    static spreadsheet::SheetWindow& windowOf(const OleObject& app) {
        letEventsRun();
        return *model(app).window();
    }

    // Table indexes count from 0 and sheet cells from 1, so row 2, column 0 here is A3.
    static QString shownText(QTableView* grid, int row, int col) {
        return grid->model()->index(row, col).data().toString();
    }

    // Googletest makes a new fixture object for each test, so files saved by one test are not seen
    // by another.
    TempDir dir;
};

TEST_F(SheetWindowTest, ShowsWhatTheWorkbookHolds) {
    OleObject app = notebook();
    letEventsRun();
    spreadsheet::SheetWindow& window = windowOf(app);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Электронная таблица — Книга1");

    QTabBar* tabs = window.sheetTabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Январь");
    EXPECT_EQ(tabs->tabText(1), "Февраль");
    EXPECT_EQ(tabs->currentIndex(), 0);

    QTableView* grid = window.grid();
    QAbstractItemModel* cells = grid->model();
    // The merge of A1:E1 has to reach the view as a span of five columns.
    EXPECT_EQ(grid->columnSpan(0, 0), 5);
    EXPECT_EQ(shownText(grid, 0, 0), "Январь");
    QFont titleFont = cells->index(0, 0).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(titleFont.bold());
    EXPECT_DOUBLE_EQ(titleFont.pointSizeF(), 12);
    EXPECT_FALSE(cells->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(shownText(grid, 2, 0), "12.01.2026");
    EXPECT_EQ(shownText(grid, 2, 1), "Хлеб");
    EXPECT_EQ(shownText(grid, 2, 2), "3");
    EXPECT_EQ(shownText(grid, 2, 3), "25,5");
    // The role's number may carry vertical flags as well; the mask leaves the horizontal part for
    // the comparison.
    EXPECT_EQ(cells->index(2, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(cells->index(1, 4).data(spreadsheet::SheetTableModel::BordersRole).toList(),
              (QVariantList{0, 0, 0, 1}));
    EXPECT_EQ(cells->headerData(1, Qt::Horizontal).toString(), "B");

    // Widths and heights in proportion to what was put: 50 and 20 characters, 30 and 12.75 points.
    EXPECT_GT(grid->columnWidth(1), 2 * grid->columnWidth(0));
    // Column C was never given a width, so this compares 20 characters with the default.
    EXPECT_GT(grid->columnWidth(0), 2 * grid->columnWidth(2));
    // Row 2 keeps the default height: 30 / 12.75 is about 2.35, which leaves room for rounding to
    // pixels.
    EXPECT_GT(grid->rowHeight(0), 2 * grid->rowHeight(1));

    // The grey fill is on the screen.
    QImage picture = grid->viewport()->grab().toImage();
    // C2 has a fill but no text, so the pixel at its centre cannot belong to a letter.
    QPoint inHeading = grid->visualRect(cells->index(1, 2)).center();
    // 12632256 is 0xC0C0C0, that is 192 for red, green and blue alike.
    EXPECT_EQ(QColor(picture.pixel(inHeading)), QColor(192, 192, 192));

    // The first sheet's merge must not linger in the view: A1 of the second sheet spans a single
    // column again.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(shownText(grid, 0, 0), "второй");
    EXPECT_EQ(grid->columnSpan(0, 0), 1);
}

// Changes to the workbook are gathered and shown at the event loop's next turn, a thousand puts, a
// renaming and a merge in one refresh.
TEST_F(SheetWindowTest, FollowsTheWorkbookWithOneRefreshForManyChanges) {
    OleObject app = notebook();
    letEventsRun();
    spreadsheet::SheetWindow& window = windowOf(app);
    // The spy is made after the events have run, so the refresh owed to filling the notebook is
    // not counted.
    QSignalSpy refreshes(window.grid()->model(), &QAbstractItemModel::dataChanged);
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    for (int row = 10; row < 1010; ++row)
        sheet.get("Cells").get("Item", row, 5).put("Value", row);
    sheet.put("Name", "Март");
    sheet.get("Range", "A5:B5").call("Merge");
    // Until the loop runs, the window still shows the old state, the old tab name included.
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_EQ(window.sheetTabs()->tabText(0), "Январь");

    letEventsRun();
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_EQ(window.sheetTabs()->tabText(0), "Март");
    EXPECT_EQ(window.grid()->columnSpan(4, 0), 2);
    // Index 1008 is sheet row 1009, and the loop put into each cell its own row number.
    EXPECT_EQ(shownText(window.grid(), 1008, 4), "1009");
}

TEST_F(SheetWindowTest, ClosingAChangedWorkbookAsksWhateverDisplayAlertsSays) {
    OleObject app = notebook();
    app.put("DisplayAlerts", false);
    // A weak pointer watches the application without keeping it alive. Once the test's own
    // reference is released, what happens to the window decides how long the application lasts.
    std::weak_ptr<Dispatch> watched = app.dispatch();
    spreadsheet::SheetWindow& window = windowOf(app);
    app.release();

    // Cancelling refuses the close: the window stays and the application with it, even after the
    // loop had its chance to carry out anything put off.
    interaction.QueueAnswer("cancel");
    EXPECT_FALSE(window.close());
    EXPECT_EQ(shown, Lines{"question: Сохранить изменения в книге?"});
    letEventsRun();
    EXPECT_TRUE(window.isVisible());
    ASSERT_FALSE(watched.expired());

    // Cleared so that the second question is compared alone.
    shown.clear();
    interaction.QueueAnswer("no");
    QAction* close = window.findChild<QAction*>("closeAction");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), "Закрыть");
    // The menu's action has to ask the same question as closing the window itself. With "no" the
    // changes are dropped and, as the test holds no reference any more, the application ends.
    close->trigger();
    EXPECT_EQ(shown, Lines{"question: Сохранить изменения в книге?"});
    letEventsRun();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(spreadsheet::LiveApplications().empty());
}

TEST_F(SheetWindowTest, SavingOnCloseAsksForAFileWhenTheWorkbookHasNone) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    std::string path = dir.file("январь.xls").string();

    interaction.QueueAnswer("yes");
    // No file chosen, as when the dialog is dismissed: the save does not happen, so the window
    // must stay open rather than lose the changes.
    interaction.QueueFile(std::nullopt);
    EXPECT_FALSE(window.close());

    interaction.QueueAnswer("yes");
    interaction.QueueFile(QString::fromStdString(path));
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(std::filesystem::exists(path));
    // The application outlives its window here because `app` still refers to it; its workbook is
    // gone.
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
}

// A new workbook counts as unchanged, and making it visible does not alter that.
TEST_F(SheetWindowTest, AnUnchangedWorkbookClosesWithoutAQuestion) {
    OleObject app = newApplication();
    app.put("Visible", true);
    EXPECT_TRUE(windowOf(app).close());
    EXPECT_TRUE(shown.empty());
}

TEST_F(SheetWindowTest, SaveAsFromTheMenu) {
    OleObject app = notebook();
    letEventsRun();
    spreadsheet::SheetWindow& window = windowOf(app);
    QMenu* file = window.menuBar()->findChild<QMenu*>();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title(), "Файл");
    QAction* saveAs = window.findChild<QAction*>("saveAsAction");
    ASSERT_TRUE(saveAs);
    EXPECT_EQ(saveAs->text(), "Сохранить как…");

    // No file is queued, so the fixture notes the dialog as unanswered. Nothing is saved and the
    // workbook stays changed.
    saveAs->trigger();
    EXPECT_EQ(shown, Lines{"unanswered: save Книга (*.xls)|*.xls"});
    EXPECT_TRUE(model(app).activeWorkbook()->isChanged());

    std::string path = dir.file("тетрадь").string();
    // The name has no extension: the save adds .xls, and the window's title follows at the next
    // turn of the loop.
    interaction.QueueFile(QString::fromStdString(path));
    saveAs->trigger();
    EXPECT_TRUE(std::filesystem::exists(path + ".xls"));
    EXPECT_FALSE(model(app).activeWorkbook()->isChanged());
    letEventsRun();
    EXPECT_EQ(window.windowTitle(), "Электронная таблица — тетрадь.xls");

    shown.clear();
    interaction.QueueFile(QString::fromStdString(dir.file("x.txt").string()));
    saveAs->trigger();
    // Asserted, as shown[0] below needs an entry. The message is compared by its beginning alone.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with("error: Книга не сохранена в «")) << shown[0];
}

}  // namespace
