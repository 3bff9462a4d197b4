/*
 * Drives the spreadsheet window from both sides: workbooks are filled through name-based
 * automation calls, then the Qt widgets are read, keyed or grabbed as pictures, and written files
 * are read back. Automation changes reach the window when the event loop runs, so letEventsRun()
 * stands between a change and the check of what the window shows. Answers and file choices are
 * queued before the action that asks for them, because the action runs to its end inside the
 * triggering call. What was asked or announced collects in `shown`, which a test compares whole
 * and clears before its next step. Automation counts rows, columns and sheets from 1, the Qt model
 * and sheet::Workbook from 0.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <filesystem>

#include "platform/DateTime.h"
#include "spreadsheet/look/SheetTableModel.h"
#include "spreadsheet/objects/Applications.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "spreadsheet/window/SheetGrid.h"
#include "spreadsheet/window/SheetWindow.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

// Each test gets a new fixture object, and with it an empty script of answers and an empty
// directory. Tests that look at pixels or need a blank sheet build their own application instead
// of using notebook().
class SheetWindowTest : public ComponentTest {
protected:
    // A visible application with the start of a two-month notebook.
    OleObject notebook() {
        // The argument is the number of sheets in the first workbook; the sheets named below must
        // both exist before they are fetched.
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
        // 12632256 is 192 * 65536 + 192 * 256 + 192, a grey with three equal channels, so it reads
        // the same whichever end red is stored at.
        heading.get("Interior").put("Color", 12632256);
        // Border 4 comes back as the fourth entry of the model's BordersRole list, the one the
        // first test finds set on E2.
        heading.get("Borders").get("Item", 4).put("LineStyle", 1);
        OleObject cells = sheet.get("Cells");
        // Item(3, 1) is A3, which the grid addresses as index(2, 0). The three kinds of value in
        // this row, date, text and number, each get their own formatting in the window.
        cells.get("Item", 3, 1).put("Value", Variant::FromDate(EncodeDate(2026, 1, 12)));
        cells.get("Item", 3, 2).put("Value", "Хлеб");
        cells.get("Item", 3, 3).put("Value", 3);
        cells.get("Item", 3, 4).put("Value", 25.5);
        app.get("Worksheets").get("Item", 2).get("Cells").get("Item", 1, 1).put("Value", "второй");
        return app;
    }

    // The window comes up at the event loop's next turn after "Visible".
    static spreadsheet::SheetWindow& windowOf(const OleObject& app) {
        // Without this turn of the loop there would be no window yet for the dereference below.
        // The application must already have been made visible.
        letEventsRun();
        return *spreadsheet::SheetWindowOf(model(app));
    }

    // The question the window asks on closing a changed workbook.
    static std::string closeQuestion(const OleObject& app) {
        // Built from the workbook's present name, so it has to be taken while the caller still
        // holds the application and before a save renames the book.
        return "question: Сохранить изменения в книге «" +
               model(app).bookName(*model(app).activeWorkbook()) + "»?";
    }

    // Reads the model's display text, which ignores the column's width. SheetGrid::shownText, used
    // further down, is the one that turns into hashes when a number does not fit.
    static QString shownText(QTableView* grid, int row, int col) {
        return grid->model()->index(row, col).data().toString();
    }

    // Being new for each test, it lets a test check that nothing at all was written by asking
    // whether the directory is empty.
    TempDir dir;
};

TEST_F(SheetWindowTest, ShowsWhatTheWorkbookHolds) {
    OleObject app = notebook();
    letEventsRun();
    spreadsheet::SheetWindow& window = windowOf(app);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(),
              "Электронная таблица — " +
                  QString::fromStdString(model(app).bookName(*model(app).activeWorkbook())));

    QTabBar* tabs = window.sheetTabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Январь");
    EXPECT_EQ(tabs->tabText(1), "Февраль");
    EXPECT_EQ(tabs->currentIndex(), 0);

    QTableView* grid = window.grid();
    QAbstractItemModel* cells = grid->model();
    // The merge of A1:E1 arrives as a span of five columns starting at A1.
    EXPECT_EQ(grid->columnSpan(0, 0), 5);
    EXPECT_EQ(shownText(grid, 0, 0), "Январь");
    QFont titleFont = cells->index(0, 0).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(titleFont.bold());
    EXPECT_DOUBLE_EQ(titleFont.pointSizeF(), 12);
    // B3 was given no font, so this shows that the title's bold stays with the title.
    EXPECT_FALSE(cells->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(shownText(grid, 2, 0), "12.01.2026");
    EXPECT_EQ(shownText(grid, 2, 1), "Хлеб");
    EXPECT_EQ(shownText(grid, 2, 2), "3");
    // The number 25.5 put by the notebook is shown with a decimal comma.
    EXPECT_EQ(shownText(grid, 2, 3), "25,5");
    // The role holds vertical flags too, so the horizontal part is masked out before comparing.
    EXPECT_EQ(cells->index(2, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(cells->index(1, 4).data(spreadsheet::SheetTableModel::BordersRole).toList(),
              (QVariantList{0, 0, 0, 1}));
    EXPECT_EQ(cells->headerData(1, Qt::Horizontal).toString(), "B");

    // Widths and heights in proportion to what was put: 50 and 20 characters, 30 and 12.75 points.
    EXPECT_GT(grid->columnWidth(1), 2 * grid->columnWidth(0));
    // Column C was left at the default 8.43 characters, and 20 / 8.43 is about 2.4; the line above
    // compares 50 / 20 = 2.5. Both leave room for pixel rounding over the factor of 2.
    EXPECT_GT(grid->columnWidth(0), 2 * grid->columnWidth(2));
    EXPECT_GT(grid->rowHeight(0), 2 * grid->rowHeight(1));

    // The grey fill is on the screen.
    QImage picture = grid->viewport()->grab().toImage();
    // C2 lies inside the filled heading and holds no text, so its centre pixel can only be the
    // fill.
    QPoint inHeading = grid->visualRect(cells->index(1, 2)).center();
    EXPECT_EQ(QColor(picture.pixel(inHeading)), QColor(192, 192, 192));

    // The same grid view now shows the second sheet. The span check matters because a span left
    // over from the first sheet would still cover A1:E1 here.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(shownText(grid, 0, 0), "второй");
    EXPECT_EQ(grid->columnSpan(0, 0), 1);
}

// Pixels of a rectangle of the grid's picture darker than the grid lines: text or borders.
int DarkPixels(const QImage& picture, const QRect& area) {
    // The area is in viewport coordinates and is used directly as picture coordinates, so it must
    // lie inside the grabbed picture. Light grid lines stay above the threshold of 96 and count as
    // nothing.
    int dark = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 96;
    }
    return dark;
}

// Each row sets up one rule for how far a text may reach: row 1 runs on, rows 2 and 3 are clipped,
// row 4 is merged, and row 5 compares numbers and dates with a text. Row 6 stays empty as the
// control.
TEST_F(SheetWindowTest, TextsRunOnOverEmptyCellsAndNumbersTooWideShowHashes) {
    OleObject app = newApplication();
    app.put("Visible", true);
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    OleObject cells = sheet.get("Cells");
    const std::string longText = "Наименование товара, длинное";
    cells.get("Item", 1, 1).put("Value", longText);  // runs on over B1 and C1, stops at D1
    cells.get("Item", 1, 4).put("Value", 5);
    cells.get("Item", 2, 1).put("Value", longText);  // B2 holds something: clipped
    cells.get("Item", 2, 2).put("Value", "x");
    cells.get("Item", 3, 1).put("Value", longText);  // aligned right: clipped
    cells.get("Item", 3, 1).put("HorizontalAlignment", -4152);
    sheet.get("Range", "B4:C4").call("Merge");  // a merged area keeps its text inside
    sheet.get("Range", "B4:C4").put("Value", longText + longText);
    // Far too many digits for a column of default width, while the 12 beside it fits; the pair
    // shows that hashes depend on the fit and not on the type alone.
    cells.get("Item", 5, 1).put("Value", 1234567890123.25);
    cells.get("Item", 5, 2).put("Value", 12);
    // Three characters cannot hold a date. The narrow column also belongs to the run of A1 and to
    // the merged area, whose expected rectangles are computed from the grid and so follow it.
    sheet.get("Columns").get("Item", 3).put("ColumnWidth", 3);
    cells.get("Item", 5, 3).put("Value", Variant::FromDate(EncodeDate(2026, 3, 3)));
    cells.get("Item", 5, 4).put("Value", longText);  // a text never shows hashes
    // Fetched after all the values are put, so the turn of the event loop inside windowOf brings
    // them to the grid together.
    spreadsheet::SheetGrid& grid = *windowOf(app).grid();
    auto cellRect = [&](int row, int col) {
        return grid.visualRect(grid.model()->index(row, col));
    };

    // The run has to pass the end of B1, which is empty, and stop before D1, which holds 5. Where
    // exactly it ends depends on the font, so only these two limits are checked.
    const QRect runOn = grid.textRect(0, 0);
    EXPECT_EQ(runOn.left(), cellRect(0, 0).left());
    EXPECT_GT(runOn.right(), cellRect(0, 1).right());
    EXPECT_LT(runOn.right(), cellRect(0, 3).left());
    // Rows 1 and 2 of the grid are A2 and A3: one is stopped by its neighbour, the other by its
    // right alignment, and both keep to the cell's own rectangle.
    for (int row : {1, 2})
        EXPECT_EQ(grid.textRect(row, 0), cellRect(row, 0)) << row;
    EXPECT_EQ(grid.textRect(3, 1), cellRect(3, 1).united(cellRect(3, 2)));

    // The string is the full text even where the drawing is cut off; clipping is a matter of
    // textRect alone.
    EXPECT_EQ(grid.shownText(0, 0).toStdString(), longText);
    EXPECT_EQ(grid.shownText(4, 0), spreadsheet::SheetGrid::TooWide);
    EXPECT_EQ(grid.shownText(4, 1), "12");
    EXPECT_EQ(grid.shownText(4, 2), spreadsheet::SheetGrid::TooWide);
    EXPECT_EQ(grid.shownText(4, 3).toStdString(), longText);
    EXPECT_EQ(grid.shownText(5, 0), "");

    // On the screen: the text's beginning in A1 and its run over B1; nothing in an empty row;
    // the right-aligned text shows its beginning too.
    const QImage picture = grid.viewport()->grab().toImage();
    const QRect a1 = cellRect(0, 0);
    // Only the first 12 pixels are searched, so the text must begin at the left edge and not
    // merely show somewhere in the cell.
    EXPECT_GT(DarkPixels(picture, QRect(a1.left(), a1.top(), 12, a1.height())), 0);
    // B1 and C1 hold nothing themselves, so dark pixels there can only come from the text of A1.
    EXPECT_GT(DarkPixels(picture, cellRect(0, 1)), 0);
    EXPECT_GT(DarkPixels(picture, cellRect(0, 2)), 0);
    const QRect a3 = cellRect(2, 0);
    EXPECT_GT(DarkPixels(picture, QRect(a3.left(), a3.top(), 12, a3.height())), 0);
    // B3 is empty and A3 is right-aligned, so nothing may spill over. This is the counterpart of
    // the B1 check above.
    EXPECT_EQ(DarkPixels(picture, cellRect(2, 1)), 0);
    EXPECT_EQ(DarkPixels(picture, cellRect(5, 0).united(cellRect(5, 4))), 0);
}

TEST_F(SheetWindowTest, ABorderWhereTwoCellsMeetIsOneLine) {
    OleObject app = newApplication();
    app.put("Visible", true);
    OleObject heading = app.get("Worksheets").get("Item", 1).get("Range", "A2:C3");
    // The four sides are put on every cell of A2:C3, so neighbours both claim the edge they share:
    // A2 has a line on its right and B2 one on its left. Drawn separately they would be two pixels
    // thick.
    for (int border = 1; border <= 4; ++border)
        heading.get("Borders").get("Item", border).put("LineStyle", 1);
    spreadsheet::SheetGrid& grid = *windowOf(app).grid();
    const QImage picture = grid.viewport()->grab().toImage();
    auto cellRect = [&](int row, int col) {
        return grid.visualRect(grid.model()->index(row, col));
    };

    // Across the line between A2 and B2, and down across the lines above A2, between A2 and A3
    // and below A3.
    const int middleOfRow = cellRect(1, 0).center().y();
    // The pixel just left of B2 is where the shared line belongs. The strip takes 4 pixels on
    // either side of it, 9 in all and one high, and exactly one of them may be dark. The cells are
    // empty, so no text can add to the count.
    const int between = cellRect(1, 1).left() - 1;
    EXPECT_EQ(DarkPixels(picture, QRect(between - 4, middleOfRow, 9, 1)), 1);
    const int middleOfColumn = cellRect(1, 0).center().x();
    // The same strip turned upright: 1 pixel wide and 9 high, centred on each line. The first and
    // last are outer edges with a border on one side only, the middle one is shared by A2 and A3.
    for (int line :
         {cellRect(1, 0).top() - 1, cellRect(2, 0).top() - 1, cellRect(2, 0).bottom() + 1})
        EXPECT_EQ(DarkPixels(picture, QRect(middleOfColumn, line - 4, 1, 9)), 1) << line;
    // The right edge of C2 and nothing beyond it.
    EXPECT_EQ(DarkPixels(picture, QRect(cellRect(1, 2).right() - 3, middleOfRow, 9, 1)), 1);
    EXPECT_EQ(DarkPixels(picture, cellRect(1, 3)), 0);
}

TEST_F(SheetWindowTest, CtrlEndGoesToTheLastUsedCellAndCtrlHomeToA1) {
    OleObject app = newApplication();
    app.put("Visible", true);
    OleObject cells = app.get("Worksheets").get("Item", 1).get("Cells");
    spreadsheet::SheetGrid& grid = *windowOf(app).grid();
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));  // nothing used: A1

    // The last used row and the last used column are found separately: row 7 comes from C7 and
    // column 5 from E2, so Ctrl+End lands on E7, index(6, 4), though that cell is empty itself.
    cells.get("Item", 7, 3).put("Value", "последняя строка");
    cells.get("Item", 2, 5).get("Font").put("Bold", true);  // a format counts as use
    letEventsRun();
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(6, 4));
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
}

TEST_F(SheetWindowTest, NewWorkbooksAreNumberedThroughTheProcess) {
    OleObject first = newApplication();
    OleObject second = newApplication();
    second.get("Workbooks").call("Add");
    // Cuts the prefix off by its length in bytes, since the name is a std::string and each
    // Cyrillic letter takes two bytes in UTF-8. What remains must start with digits, or stoi
    // throws and the test fails.
    auto number = [](const spreadsheet::Application& app, std::size_t book) {
        const std::string name = app.bookName(*app.workbooks()[book].book);
        EXPECT_TRUE(name.starts_with("Книга")) << name;
        return std::stoi(name.substr(std::string("Книга").size()));
    };
    // The first number depends on how many workbooks the process has already opened, so only the
    // distances from it are checked.
    const int n = number(model(first), 0);
    EXPECT_EQ(number(model(second), 0), n + 1);
    EXPECT_EQ(number(model(second), 1), n + 2);
}

TEST_F(SheetWindowTest, FollowsTheWorkbookWithOneRefreshForManyChanges) {
    OleObject app = notebook();
    // The notebook's own changes must have been shown before the spy is attached, or their refresh
    // would be counted with the ones below.
    letEventsRun();
    spreadsheet::SheetWindow& window = windowOf(app);
    QSignalSpy refreshes(window.grid()->model(), &QAbstractItemModel::dataChanged);
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    // A thousand values in rows 10 to 1009 of column E, put without letting the event loop run.
    // The rename and the merge after them belong to the same batch.
    for (int row = 10; row < 1010; ++row)
        sheet.get("Cells").get("Item", row, 5).put("Value", row);
    sheet.put("Name", "Март");
    sheet.get("Range", "A5:B5").call("Merge");
    // Nothing has reached the window yet: no signal was sent and the tab still has its old name.
    // This is what tells one delayed refresh from a thousand immediate ones.
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_EQ(window.sheetTabs()->tabText(0), "Январь");

    letEventsRun();
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_EQ(window.sheetTabs()->tabText(0), "Март");
    EXPECT_EQ(window.grid()->columnSpan(4, 0), 2);
    // Grid row 1008 is sheet row 1009, the last one written, so the single refresh covers the
    // whole batch.
    EXPECT_EQ(shownText(window.grid(), 1008, 4), "1009");
}

// A scripted interaction that also keeps the window each question stood over.
class QuestionWatcher : public ScriptedInteraction {
public:
    using ScriptedInteraction::Ask;
    using ScriptedInteraction::ScriptedInteraction;

    // Notes the window and the button labels, then lets the base class answer from its queue and
    // report the line. The using-declaration above keeps any other Ask overloads of the base from
    // being hidden by this override.
    Answer Ask(const Question& question) override {
        over.push_back(question.over);
        buttons.push_back(question.yes + "|" + question.no + "|" + question.cancel);
        return ScriptedInteraction::Ask(question);
    }

    // Borrowed pointers, kept only to be compared with the address of a window that is still
    // alive.
    std::vector<QObject*> over;
    std::vector<QString> buttons;
};

TEST_F(SheetWindowTest, TheCloseQuestionStandsOverItsOwnWorkbookWindow) {
    OleObject first = notebook();
    OleObject second = notebook();
    spreadsheet::SheetWindow& firstWindow = windowOf(first);
    spreadsheet::SheetWindow& secondWindow = windowOf(second);
    // The other window is made active on purpose: a question placed over whichever window is
    // active would then be caught.
    secondWindow.activateWindow();
    QuestionWatcher watcher([this](const std::string& line) { shown.push_back(line); });
    // Declared after the watcher, so it is destroyed first and never outlives the object it points
    // to.
    InteractionGuard installed(&watcher);
    const std::string question = closeQuestion(first);
    EXPECT_NE(question, closeQuestion(second)) << "two workbooks never share a name";

    watcher.QueueAnswer("cancel");
    // Cancelling makes close() return false, so the window stays and its address can still be
    // compared below.
    EXPECT_FALSE(firstWindow.close());
    EXPECT_EQ(shown, Lines{question});
    EXPECT_EQ(watcher.over, std::vector<QObject*>{&firstWindow});
    EXPECT_EQ(watcher.buttons, std::vector<QString>{"Сохранить|Не сохранять|Отмена"});
}

TEST_F(SheetWindowTest, ClosingAChangedWorkbookAsksWhateverDisplayAlertsSays) {
    OleObject app = notebook();
    app.put("DisplayAlerts", false);
    // Watches the application without keeping it alive. Once the test gives up its own handle
    // further down, this is how it learns whether closing the window ended the application.
    WeakHandle<Dispatch> watched = app.dispatch();
    spreadsheet::SheetWindow& window = windowOf(app);
    // Taken before the release, since building the text needs the application handle.
    const std::string question = closeQuestion(app);
    app.release();

    interaction.QueueAnswer("cancel");
    EXPECT_FALSE(window.close());
    EXPECT_EQ(shown, Lines{question});
    letEventsRun();
    EXPECT_TRUE(window.isVisible());
    ASSERT_FALSE(watched.expired());

    shown.clear();
    // The second attempt goes through the menu command and must ask the same question again; "no"
    // discards the changes and lets the window close.
    interaction.QueueAnswer("no");
    QAction* close = window.findChild<QAction*>("closeAction");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), "Закрыть");
    close->trigger();
    EXPECT_EQ(shown, Lines{question});
    // The application is looked at only after the event loop has run, as its end may come later
    // than the trigger itself.
    letEventsRun();
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(spreadsheet::LiveApplications().empty());
}

TEST_F(SheetWindowTest, SavingOnCloseAsksForAFileWhenTheWorkbookHasNone) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    std::string path = dir.file("январь.xls").string();

    interaction.QueueAnswer("yes");
    // An empty file choice stands for a cancelled file dialog. Although the answer was "yes",
    // nothing was saved, so the window must refuse to close.
    interaction.QueueFile(std::nullopt);
    EXPECT_FALSE(window.close());

    interaction.QueueAnswer("yes");
    interaction.QueueFile(QString::fromStdString(path));
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(std::filesystem::exists(path));
    // The application is still held here; closing took away its workbook, not the object.
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
}

TEST_F(SheetWindowTest, AnUnchangedWorkbookClosesWithoutAQuestion) {
    OleObject app = newApplication();
    app.put("Visible", true);
    // Making the application visible does not count as a change to the workbook, so there is
    // nothing to ask.
    EXPECT_TRUE(windowOf(app).close());
    EXPECT_TRUE(shown.empty());
}

TEST_F(SheetWindowTest, TheFileMenuOffersItsCommandsWithTheirKeys) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    QMenu* file = window.findChild<QMenu*>("fileMenu");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title(), "Файл");
    QStringList commands;
    for (QAction* action : file->actions()) {
        if (action->isSeparator()) continue;
        // A command without a shortcut leaves an empty string after the space, which is why two of
        // the expected entries end in a blank.
        commands << action->text() + " " + action->shortcut().toString();
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
    EXPECT_EQ(commands,
              QStringList({"Сохранить Ctrl+S", "Сохранить как… Ctrl+Shift+S", "Печать… Ctrl+P",
                           "Предварительный просмотр ", "Экспорт в PDF… ", "Закрыть Ctrl+W"}));
}

TEST_F(SheetWindowTest, SaveAsWritesTheFormatOfTheExtensionOrOfTheChoice) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    QAction* saveAs = window.findChild<QAction*>("saveAsAction");
    ASSERT_TRUE(saveAs);
    const sheet::Workbook& book = *model(app).activeWorkbook();

    // No file is queued, so the script records the request as unanswered and nothing is saved. The
    // recorded line pairs each description with its pattern, and QueueFile's choice counts these
    // pairs from 0: xls, xlsx, ods, csv, pdf.
    saveAs->trigger();
    EXPECT_EQ(shown, Lines{"unanswered: save Книга Excel 97–2003 (*.xls)|*.xls|"
                           "Книга Excel (*.xlsx)|*.xlsx|Таблица OpenDocument (*.ods)|*.ods|"
                           "CSV, разделитель «;» (*.csv)|*.csv|PDF (*.pdf)|*.pdf"});
    EXPECT_TRUE(book.isChanged());

    // A name without one of the five extensions gets the chosen format's; one with an
    // extension of the five keeps it whatever was chosen.
    struct Case {
        // The name as typed, the index of the chosen format, the name expected on disk and the
        // first two bytes expected in the file.
        const char* typed;
        int choice;
        const char* saved;
        const char* magic;
    };
    // ".2026" and ".txt" are not among the five extensions, so ".xls" (choice 0) and ".xlsx"
    // (choice 1) are appended. ".ODS" is recognised in capitals and beats choice 0: its file
    // begins with "PK", as zip-based formats do.
    for (const Case& c :
         {Case{"copybook01.03.2026", 0, "copybook01.03.2026.xls", "\xD0\xCF"},
          Case{"x.txt", 1, "x.txt.xlsx", "PK"}, Case{"книга.ODS", 0, "книга.ODS", "PK"}}) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        interaction.QueueFile(QString::fromStdString(dir.file(c.typed).string()), c.choice);
        saveAs->trigger();
        EXPECT_TRUE(shown.empty()) << shown.front();
        const auto saved = dir.file(c.saved);
        EXPECT_EQ(ReadFileBytes(saved).substr(0, 2), c.magic);
        EXPECT_EQ(book.fileName(), saved.string());
        EXPECT_FALSE(book.isChanged());
        // The workbook has its file name at once, but the window's title follows at the next turn
        // of the event loop.
        letEventsRun();
        EXPECT_EQ(window.windowTitle().toStdString(),
                  std::string("Электронная таблица — ") + c.saved);
    }
}

TEST_F(SheetWindowTest, SaveAsksForAFileTheFirstTimeOnly) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    sheet::Workbook& book = *model(app).activeWorkbook();
    const auto path = dir.file("тетрадь.ods");
    // Choice 2 is the OpenDocument format, so the name typed without an extension becomes the path
    // ending in ".ods" above.
    interaction.QueueFile(QString::fromStdString(dir.file("тетрадь").string()), 2);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(book.fileName(), path.string());
    EXPECT_FALSE(book.isChanged());

    app.get("Worksheets").get("Item", 1).get("Cells").get("Item", 9, 1).put("Value", "ещё");
    EXPECT_TRUE(book.isChanged());
    // No file is queued this time. Had the command asked for one, the request would stand in
    // `shown` as unanswered.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(book.isChanged());
    // A zip archive stores its entry names uncompressed, so the name can be searched for in the
    // raw bytes.
    EXPECT_NE(ReadFileBytes(path).find("content.xml"), std::string::npos);
}

TEST_F(SheetWindowTest, ExportsLeaveTheWorkbookUnsavedAndCsvHoldsTheSheetShown) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    const sheet::Workbook& book = *model(app).activeWorkbook();
    window.sheetTabs()->setCurrentIndex(1);
    // Choice 3 is CSV. Because the workbook has two sheets a question follows the file dialog, and
    // "yes" keeps just the sheet shown, the second one selected above.
    interaction.QueueFile(QString::fromStdString(dir.file("лист").string()), 3);
    interaction.QueueAnswer("yes");
    window.findChild<QAction*>("saveAsAction")->trigger();
    interaction.QueueFile(QString::fromStdString(dir.file("книга").string()));
    window.findChild<QAction*>("exportPdfAction")->trigger();
    EXPECT_EQ(shown, Lines{"question: Формат CSV сохраняет один лист. Сохранить только лист "
                           "«Февраль» или каждый лист в отдельный файл?"});
    // The file starts with the UTF-8 byte order mark and ends its one row with CR LF.
    EXPECT_EQ(ReadFileBytes(dir.file("лист.csv")), "\xEF\xBB\xBFвторой\r\n");
    EXPECT_EQ(ReadFileBytes(dir.file("книга.pdf")).substr(0, 5), "%PDF-");
    // Neither export becomes the workbook's file or clears its changed flag, so closing would
    // still ask to save.
    EXPECT_TRUE(book.fileName().empty());
    EXPECT_TRUE(book.isChanged());
    letEventsRun();
    EXPECT_EQ(window.windowTitle(), "Электронная таблица — Книга1");
}

TEST_F(SheetWindowTest, PrintingWithoutAPrinterSaysSoAndThePreviewStillWorks) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shown, Lines{"message: Принтер не установлен."});

    shown.clear();
    window.findChild<QAction*>("previewAction")->trigger();
    // One page for each of the two sheets.
    EXPECT_EQ(shown, Lines{"preview: 2 pages"});

    shown.clear();
    const auto path = dir.file("печать.pdf");
    // With a file queued the print command goes through to a PDF even without a printer; without
    // one, as above, it ended in the message.
    interaction.QueueFile(QString::fromStdString(path.string()));
    window.findChild<QAction*>("printAction")->trigger();
    EXPECT_EQ(shown, Lines{"print: " + path.string() + " 2 pages"});
    EXPECT_EQ(ReadFileBytes(path).substr(0, 5), "%PDF-");
    EXPECT_TRUE(model(app).activeWorkbook()->isChanged());
}

// What the user sets up in the print dialog and in the preview prints and is the workbook's:
// every sheet takes what was changed from the sheet shown, keeps its own set-up otherwise, and
// the workbook is changed; the automation interface's PageSetup reports it.
TEST_F(SheetWindowTest, ThePageSetUpChosenWhenPrintingIsTheWorkbooks) {
    OleObject app = notebook();
    spreadsheet::SheetWindow& window = windowOf(app);
    sheet::Workbook& book = *model(app).activeWorkbook();
    OleObject february = app.get("Worksheets").get("Item", 2);
    // Paper size 8 is A3. It makes the two sheets differ, so the check below can tell a paper size
    // left alone from one copied from the sheet shown.
    february.get("PageSetup").put("PaperSize", 8);
    // Cleared so that the flag found after printing can only come from the set-up changed in the
    // dialog.
    book.setChanged(false);
    window.sheetTabs()->setCurrentIndex(0);

    const auto path = dir.file("печать.pdf");
    interaction.QueueFile(QString::fromStdString(path.string()));
    printing.next().landscape = true;
    // The first two numbers are the left and right margins, the last two the top and bottom, in
    // millimetres. The workbook keeps points: 20 mm is about 56.7.
    printing.next().marginsMm = {{20, 20, 10, 10}};
    printing.next().scale = 80;
    window.findChild<QAction*>("printAction")->trigger();
    EXPECT_EQ(shown, Lines{"print: " + path.string() + " 2 pages"});
    EXPECT_TRUE(book.isChanged());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("sheet " + std::to_string(i));
        const sheet::PageSetup& setup = book.sheet(i).pageSetup();
        EXPECT_EQ(setup.orientation, sheet::PageSetup::Orientation::Landscape);
        EXPECT_EQ(setup.paperSize, i == 0 ? sheet::PaperA4 : sheet::PaperA3);
        EXPECT_NEAR(setup.leftMargin, 20 * sheet::PointsPerMm, 0.01);
        EXPECT_NEAR(setup.rightMargin, 20 * sheet::PointsPerMm, 0.01);
        EXPECT_NEAR(setup.topMargin, 10 * sheet::PointsPerMm, 0.01);
        EXPECT_NEAR(setup.bottomMargin, 10 * sheet::PointsPerMm, 0.01);
        EXPECT_EQ(setup.zoom, 80);
    }
    // A4 lying on its side, in points; that is the January sheet's page and not February's A3.
    EXPECT_EQ(PdfPageSize(path), "842 x 595");
    OleObject january = app.get("Worksheets").get("Item", 1).get("PageSetup");
    EXPECT_EQ(january.value("Orientation").toText(), "2");
    EXPECT_EQ(january.value("Zoom").toText(), "80");

    // The preview: fitting again and A5; what is not changed stays.
    shown.clear();
    // Set explicitly to an empty value, which means fit to the page width and not "leave the scale
    // as it was". The workbook then has no zoom, one page wide and no limit on the height.
    printing.next().scale = std::optional<int>();
    printing.next().paper = sheet::PaperA5;
    window.findChild<QAction*>("previewAction")->trigger();
    EXPECT_EQ(shown, Lines{"preview: 2 pages"});
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("sheet " + std::to_string(i));
        const sheet::PageSetup& setup = book.sheet(i).pageSetup();
        EXPECT_EQ(setup.paperSize, sheet::PaperA5);
        EXPECT_EQ(setup.orientation, sheet::PageSetup::Orientation::Landscape);
        EXPECT_FALSE(setup.zoom);
        EXPECT_EQ(setup.fitToPagesWide, 1);
        EXPECT_FALSE(setup.fitToPagesTall);
    }

    // Printing again as the dialog opens changes nothing.
    book.setChanged(false);
    shown.clear();
    // Nothing is put into printing.next() here, so the dialog is accepted as it opens. The flag
    // must stay clear, and the page is A5 on its side, 595 by 420 points, from the preview's
    // choice.
    interaction.QueueFile(QString::fromStdString(path.string()));
    window.findChild<QAction*>("printAction")->trigger();
    EXPECT_EQ(shown, Lines{"print: " + path.string() + " 2 pages"});
    EXPECT_FALSE(book.isChanged());
    EXPECT_EQ(PdfPageSize(path), "595 x 420");
}

}  // namespace

namespace {

// A column dragged wider in the grid is the sheet's: "ColumnWidth" gives the characters it now
// shows, the workbook is changed, the date that showed "###" prints, and a save keeps the width.
TEST_F(SheetWindowTest, AColumnDraggedInTheGridIsTheSheetsWidth) {
    OleObject app = notebook();
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    sheet.get("Columns").get("Item", 1).put("ColumnWidth", 3);
    spreadsheet::SheetWindow& window = windowOf(app);
    sheet::Workbook& book = *model(app).activeWorkbook();
    const std::string saved = dir.file("книга.xlsx").string();
    // Saving clears the changed flag, so the change found later can only be due to the resized
    // column.
    app.get("Workbooks").get("Item", 1).call("SaveAs", saved);
    ASSERT_FALSE(book.isChanged());
    spreadsheet::SheetGrid& grid = *window.grid();
    ASSERT_EQ(grid.shownText(2, 0), spreadsheet::SheetGrid::TooWide);
    const int narrow = grid.columnWidth(0);

    // The header's drag ends in resizeSection, as this does.
    grid.horizontalHeader()->resizeSection(0, 4 * narrow);
    letEventsRun();
    const double width = sheet.get("Columns").get("Item", 1).value("ColumnWidth").toDouble();
    // Four times the pixels need not be exactly four times the characters, so the bound is loose:
    // above 9 for a column that had 3.
    EXPECT_GT(width, 3 * 3);
    // A width such as 14.14 survives this rounding unchanged, while one with more decimals does
    // not.
    EXPECT_EQ(width, std::round(width * 100) / 100) << "hundredths of a character";
    EXPECT_TRUE(book.isChanged());
    EXPECT_EQ(grid.columnWidth(0), 4 * narrow) << "the width put back gives the same pixels";
    EXPECT_EQ(grid.shownText(2, 0), "12.01.2026");
    // Another sheet's columns stay as they were.
    OleObject second = app.get("Worksheets").get("Item", 2);
    EXPECT_EQ(second.get("Columns").get("Item", 1).value("ColumnWidth").toDouble(), 8.43);

    const auto pdf = dir.file("книга.pdf");
    interaction.QueueFile(QString::fromStdString(pdf.string()));
    window.findChild<QAction*>("exportPdfAction")->trigger();
    // The PDF is checked for the whole date and for the absence of hashes, so the print uses the
    // new width and not the one saved earlier.
    const std::string printed = PdfText(pdf);
    EXPECT_NE(printed.find("12.01.2026"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("##"), std::string::npos) << printed;
    const std::string again = dir.file("снова.xlsx").string();
    app.get("Workbooks").get("Item", 1).call("SaveAs", again);
    // Sheets of the reread workbook count from 0 but its column widths are found by column number
    // from 1, so at(1) is column A.
    const auto reread = spreadsheet::ReadWorkbookFile(again);
    // The file holds a width in whole pixels of a seven-pixel digit.
    EXPECT_NEAR(reread.book->sheet(0).columnWidths().at(1), width, 1.0 / 7);
}

}  // namespace

namespace {

// CSV of a workbook of several sheets asks: every sheet goes to a file of its own beside the
// name chosen, a character no file name holds made "."; cancelling writes nothing. A workbook
// of one sheet is not asked about.
TEST_F(SheetWindowTest, CsvOfSeveralSheetsAsksWhetherEverySheetGoesToAFileOfItsOwn) {
    OleObject app = notebook();
    app.get("Worksheets").get("Item", 2).put("Name", "Фев|раль");
    spreadsheet::SheetWindow& window = windowOf(app);
    const sheet::Workbook& book = *model(app).activeWorkbook();
    const std::string csv = dir.file("тетрадь.csv").string();

    // The file is asked for before the question about sheets. Cancelling at the question must
    // still leave the directory empty, though a name was already chosen.
    interaction.QueueFile(QString::fromStdString(csv), 3);
    interaction.QueueAnswer("cancel");
    window.findChild<QAction*>("saveAsAction")->trigger();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    interaction.QueueFile(QString::fromStdString(csv), 3);
    // "no" means one file per sheet. The chosen name serves only as a stem: "тетрадь.csv" gives
    // "тетрадь-Январь.csv" and "тетрадь-Фев.раль.csv", and no file of the chosen name itself.
    interaction.QueueAnswer("no");
    window.findChild<QAction*>("saveAsAction")->trigger();
    EXPECT_FALSE(std::filesystem::exists(csv));
    EXPECT_NE(ReadFileBytes(dir.file("тетрадь-Январь.csv")).find("Хлеб"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dir.file("тетрадь-Фев.раль.csv")), "\xEF\xBB\xBFвторой\r\n");
    EXPECT_TRUE(book.isChanged());

    // The earlier questions are dropped so that an empty list below proves the one-sheet workbook
    // asked nothing.
    shown.clear();
    OleObject single = newApplication(1);
    single.put("Visible", true);
    single.get("Worksheets").get("Item", 1).get("Cells").get("Item", 1, 1).put("Value", "один");
    spreadsheet::SheetWindow& alone = windowOf(single);
    const std::string one = dir.file("один.csv").string();
    interaction.QueueFile(QString::fromStdString(one), 3);
    alone.findChild<QAction*>("saveAsAction")->trigger();
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(ReadFileBytes(one), "\xEF\xBB\xBFодин\r\n");
}

}  // namespace
