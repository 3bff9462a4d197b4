/*
 * Drives the spreadsheet window the way a user does, with keys, mouse and clipboard, and checks
 * both what the workbook stores and what the window shows. The fixture fills a workbook through
 * its OLE objects, marks it unchanged and looks up the window and its grid. Tests then select
 * cells with go, send keys with type and press, and compare the stored value with the displayed
 * text. Rows and columns count from 1 in the helpers and the workbook, but from 0 in Qt's model
 * and headers. Several tests rely on the unchanged start, since they expect undo to lead back to
 * it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include "spreadsheet/window/SheetGrid.h"
#include "spreadsheet/window/SheetWindow.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

// The user at work in the window of a visible application: a workbook of three sheets with a
// name in A1, a price of two decimals in B1 and a quantity in C1 of the first.
class SheetEditingTest : public ComponentTest {
protected:
    SheetEditingTest() : app(newApplication(3)) {
        app.put("Visible", true);
        OleObject cells = app.get("Worksheets").get("Item", 1).get("Cells");
        cells.get("Item", 1, 1).put("Value", "Хлеб");
        cells.get("Item", 1, 2).put("Value", 45.5);
        // The format gives the price a stored value and a shown text that differ, 45.5 against
        // "45,50", so the tests can tell which of the two a feature uses.
        book().sheet(0).editFormat(1, 2,
                                   [](sheet::CellFormat& format) { format.numberFormat = "0.00"; });
        cells.get("Item", 1, 3).put("Value", 3);
        // Comes after the last edit of the set-up, or the tests that expect an unchanged workbook
        // after Escape or undo would fail from the start.
        book().setChanged(false);
        letEventsRun();
        window = spreadsheet::SheetWindowOf(model(app));
        grid = window->grid();
    }

    sheet::Workbook& book() const { return *model(app).activeWorkbook(); }
    // The row and column count from 1 and the sheet from 0, so value(1, 3) is C1 of the first
    // sheet, which OLE calls item 1.
    sheet::CellValue value(int row, int col, int sheet = 0) const {
        return book().sheet(sheet).value(row, col);
    }
    // The text as the grid displays it, number format applied. The name hides the base class's
    // member shown, which a test must therefore write as ComponentTest::shown.
    QString shown(int row, int col) const {
        return grid->model()->index(row - 1, col - 1).data().toString();
    }
    // The cell made current and alone selected, as a click makes it (whatever modifiers the
    // keys pressed before left behind).
    void go(int row, int col) {
        grid->selectionModel()->setCurrentIndex(grid->model()->index(row - 1, col - 1),
                                                QItemSelectionModel::ClearAndSelect);
    }
    // The cell's edit while one is open (those closed before go at the next turn of the loop).
    QLineEdit* editor() const {
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>()) {
            // An edit that has been closed can still be among the grid's children until the event
            // loop deletes it, so only a visible one counts as open.
            if (edit->isVisible()) return edit;
        }
        return nullptr;
    }
    // Keys as a person types them: into the cell's edit once one is open, else into the grid.
    QWidget* keyTarget() const {
        if (QLineEdit* edit = editor()) return edit;
        return grid;
    }
    // The target is looked up anew for each character: the first goes to the grid and opens the
    // edit, and the following ones go into that edit. Qt numbers its Latin letter keys by their
    // capitals, hence toUpper, while the text sent along keeps the case typed.
    void type(const QString& text) {
        for (QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, keyTarget(),
                                Qt::Key(QChar::toUpper(character.unicode())), QString(character),
                                Qt::NoModifier);
        }
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(keyTarget(), key, modifiers);
        // Enter commits an edit at the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    // A QPoint holds x before y, so the column comes first: QPoint(1, 2) is A2, whereas go(1, 2)
    // goes to B1.
    QPoint current() const {
        return {grid->currentIndex().column() + 1, grid->currentIndex().row() + 1};
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }

    OleObject app;
    // Plain pointers that do not own the window or the grid. A test in which the window may go
    // away has to watch it through a QPointer.
    spreadsheet::SheetWindow* window = nullptr;
    spreadsheet::SheetGrid* grid = nullptr;
};

// Typing without F2 starts from an empty edit, so the old name is gone at the first letter. Enter
// commits and moves down, Tab commits and moves right.
TEST_F(SheetEditingTest, TypingOverACellReplacesItAndEnterGoesDown) {
    go(1, 1);
    type("Батон");
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->text(), "Батон");
    press(Qt::Key_Return);
    EXPECT_EQ(value(1, 1), sheet::CellValue::Text("Батон"));
    EXPECT_EQ(current(), QPoint(1, 2));
    EXPECT_TRUE(book().isChanged());
    EXPECT_EQ(shown(1, 1), "Батон");

    // The price keeps its two decimals; Tab goes right.
    go(1, 2);
    type("1 299,9");
    press(Qt::Key_Tab);
    // The space is read as a thousands separator and the comma as the decimal one. The cell's 0.00
    // format then shows 1299.9 as "1299,90", without grouping.
    EXPECT_EQ(value(1, 2), sheet::CellValue::Double(1299.9));
    EXPECT_EQ(shown(1, 2), "1299,90");
    EXPECT_EQ(current(), QPoint(3, 1));
    // No edit is open here, so Enter just moves from C1 to C2.
    press(Qt::Key_Return);
    EXPECT_EQ(current(), QPoint(3, 2));
}

// F2 opens the stored content, "45,5" and not the displayed "45,50", with nothing selected and the
// cursor after its four characters. What is typed next is therefore appended: "1" makes 45,51.
TEST_F(SheetEditingTest, F2EditsTheContentAsTypedAndEscapeCancels) {
    go(1, 2);
    press(Qt::Key_F2);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->text(), "45,5");
    EXPECT_EQ(editor()->cursorPosition(), 4);
    EXPECT_FALSE(editor()->hasSelectedText());
    type("1");
    press(Qt::Key_Escape);
    EXPECT_EQ(value(1, 2), sheet::CellValue::Double(45.5));
    // A cancelled edit must not mark the workbook as changed.
    EXPECT_FALSE(book().isChanged());

    press(Qt::Key_F2);
    type("1");
    press(Qt::Key_Return);
    EXPECT_EQ(value(1, 2), sheet::CellValue::Double(45.51));

    // A double click opens the cell too.
    const QPoint c1 = grid->visualRect(grid->model()->index(0, 2)).center();
    // visualRect is in viewport coordinates, so the mouse events go to the viewport and not to the
    // grid. The cell is C1, because Enter has just moved the current cell down to B2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, c1);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, c1);
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->text(), "3");
    EXPECT_FALSE(editor()->hasSelectedText());
}

// Clearing A1:C1 is a single undo step that removes the values and leaves the formats. Undo back
// to the starting state also resets the changed mark and disables the undo command.
TEST_F(SheetEditingTest, DeleteClearsTheSelectionAndUndoAndRedoTakeItBackAndForth) {
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, 0), grid->model()->index(0, 2)),
        QItemSelectionModel::ClearAndSelect);
    press(Qt::Key_Delete);
    EXPECT_TRUE(value(1, 1).empty());
    EXPECT_TRUE(value(1, 3).empty());
    EXPECT_EQ(book().sheet(0).format(1, 2).numberFormat, "0.00");
    EXPECT_TRUE(book().isChanged());
    EXPECT_TRUE(action("undoAction")->isEnabled());
    EXPECT_FALSE(action("redoAction")->isEnabled());

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(value(1, 1), sheet::CellValue::Text("Хлеб"));
    EXPECT_EQ(value(1, 3), sheet::CellValue::Int(3));
    EXPECT_EQ(shown(1, 2), "45,50");
    EXPECT_FALSE(book().isChanged()) << "as the file holds it";
    // One undo empties the history, so the fixture's own edits are not steps the user can undo.
    EXPECT_FALSE(action("undoAction")->isEnabled());

    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(value(1, 1).empty());
    press(Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is the second key for redo: the undo before it restored the cells, and this
    // clears them again.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(value(1, 1).empty());
    EXPECT_TRUE(book().isChanged());
}

// Each resize is a step of its own. From the default the column goes to three times and then twice
// that width, so the first undo gives three times, the second the default, and redo three times
// again.
TEST_F(SheetEditingTest, AColumnDraggedIsUndoneAndRedoneToItsWidth) {
    const int defaultWidth = grid->columnWidth(1);
    grid->horizontalHeader()->resizeSection(1, 3 * defaultWidth);
    // Section 1 of the header is column 2 of the workbook. The map holds a width only for a column
    // that was given one, so undoing the first drag must remove the entry and not store the
    // default in it.
    ASSERT_TRUE(book().sheet(0).columnWidths().contains(2));
    const double dragged = book().sheet(0).columnWidths().at(2);
    grid->horizontalHeader()->resizeSection(1, 2 * defaultWidth);
    EXPECT_TRUE(book().isChanged());

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(book().sheet(0).columnWidths().at(2), dragged);
    EXPECT_EQ(grid->columnWidth(1), 3 * defaultWidth);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(book().sheet(0).columnWidths().contains(2));
    EXPECT_EQ(grid->columnWidth(1), defaultWidth);
    EXPECT_FALSE(book().isChanged());
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(book().sheet(0).columnWidths().at(2), dragged);
    EXPECT_EQ(grid->columnWidth(1), 3 * defaultWidth);
}

// The undo is pressed with D5 of the third sheet current, yet the change was in A1 of the first.
// The window must turn to that sheet and cell, or the user would not see what was undone.
TEST_F(SheetEditingTest, UndoShowsTheSheetAndTheCellsItChanged) {
    go(1, 1);
    type("Батон");
    press(Qt::Key_Return);
    window->sheetTabs()->setCurrentIndex(2);
    go(5, 4);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->sheetTabs()->currentIndex(), 0);
    EXPECT_EQ(current(), QPoint(1, 1));
    EXPECT_EQ(value(1, 1), sheet::CellValue::Text("Хлеб"));
}

// The bar works on the current cell and shows its content as typed, "45,5" for the price, and
// nothing for an empty cell such as B17.
TEST_F(SheetEditingTest, TheCellBarShowsTheReferenceAndTheContentAsTypedAndEditsIt) {
    auto* reference = window->findChild<QLabel*>("cellReference");
    QLineEdit* bar = window->cellEdit();
    ASSERT_TRUE(reference);
    go(1, 2);
    EXPECT_EQ(reference->text(), "B1");
    EXPECT_EQ(bar->text(), "45,5");
    go(17, 2);
    EXPECT_EQ(reference->text(), "B17");
    EXPECT_EQ(bar->text(), "");

    go(1, 1);
    bar->setFocus();
    bar->setText("Хлеб ржаной «Бородинский», нарезка");
    // Sent to the bar directly, since press would pick the grid or an open cell edit instead.
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(value(1, 1), sheet::CellValue::Text("Хлеб ржаной «Бородинский», нарезка"));
    // Focus can only be checked while the window is active, which depends on the desktop the test
    // runs on, so an inactive window passes too.
    EXPECT_TRUE(grid->hasFocus() || !window->isActiveWindow());

    bar->setFocus();
    bar->setText("что-то");
    QTest::keyClick(bar, Qt::Key_Escape);
    // Escape brings back A1's content, which also shows that Enter in the bar left A1 current: A2
    // is empty.
    EXPECT_EQ(bar->text(), "Хлеб ржаной «Бородинский», нарезка");
    EXPECT_EQ(value(1, 1), sheet::CellValue::Text("Хлеб ржаной «Бородинский», нарезка"));
}

// A1:C2 holds a text, a date, an empty cell and three numbers. Only the numbers count: 45.5 + 3 +
// 1188.999 = 1237.499, shown rounded as 1237,50.
TEST_F(SheetEditingTest, TheStatusBarCountsAndSumsTheSelectedNumbers) {
    auto* summary = window->findChild<QLabel*>("selectionSummary");
    ASSERT_TRUE(summary);
    book().sheet(0).setNumber(2, 2, sheet::CellValue::Type::Double, 1188.999);
    book().sheet(0).setNumber(2, 1, sheet::CellValue::Type::Date, 46000);
    letEventsRun();
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, 2)),
        QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(summary->text(), "Количество: 3 · Сумма: 1237,50");
    go(1, 1);
    EXPECT_EQ(summary->text(), "");
}

// The plain text carries the content as typed, "45,5", while the HTML carries it as displayed,
// "45,50". Row 2 of the selection is empty and adds no line.
TEST_F(SheetEditingTest, CopyCutAndPasteGoThroughTheClipboardAsTabsAndHtml) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, 2)),
        QItemSelectionModel::ClearAndSelect);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), "Хлеб\t45,5\t3\n") << "the used rows alone";
    const QString html = clipboard.mimeData()->html();
    EXPECT_TRUE(html.contains("<td>45,50</td>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<td>Хлеб</td>")) << html.toStdString();

    // Text another program copied, Windows line ends and all, fills the cells from B3.
    clipboard.setText("Батон\t1 299,90\r\n\"Соль\t«Экстра»\"\t'12\r\n");
    go(3, 2);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(value(3, 2), sheet::CellValue::Text("Батон"));
    EXPECT_EQ(value(3, 3), sheet::CellValue::Double(1299.9));
    // The quotes keep the tab inside one cell and are themselves dropped.
    EXPECT_EQ(value(4, 2), sheet::CellValue::Text("Соль\t«Экстра»"));
    // The leading apostrophe marks the entry as text, so "12" is stored without it and not as a
    // number.
    EXPECT_EQ(value(4, 3), sheet::CellValue::Text("12"));
    // The line end after the last row does not start another one.
    EXPECT_TRUE(value(5, 2).empty());
    // The whole paste is one undo step.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(value(3, 2).empty());
    EXPECT_TRUE(value(4, 3).empty());
    EXPECT_FALSE(book().isChanged());

    go(1, 1);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), "Хлеб\n");
    EXPECT_TRUE(value(1, 1).empty());
    go(2, 1);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(value(2, 1), sheet::CellValue::Text("Хлеб"));
}

// The search ignores case and matches part of a text, so "ХЛЕБ" finds both "Хлеб" in A1 and
// "Хлебцы ржаные" in D7 of the third sheet. It starts after the current cell and wraps round from
// the last sheet to the first.
TEST_F(SheetEditingTest, TheFindBarGoesToTheNextCellThatHoldsTheTextAcrossTheSheets) {
    book().sheet(2).setText(7, 4, "Хлебцы ржаные");
    letEventsRun();
    QWidget* bar = window->findBar();
    EXPECT_FALSE(bar->isVisible());
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(bar->isVisible());
    auto* edit = bar->findChild<QLineEdit*>("findEdit");
    auto* status = bar->findChild<QLabel*>("findStatus");
    ASSERT_TRUE(edit && status);
    QStringList texts;
    for (QLabel* label : bar->findChildren<QLabel*>())
        texts << label->text();
    for (QPushButton* button : bar->findChildren<QPushButton*>())
        texts << button->text();
    // Labels are gathered before buttons. The empty string is the status label, which has nothing
    // to report yet.
    EXPECT_EQ(texts, QStringList({"Найти:", "", "Далее", "Закрыть"}));

    // From A1, which holds it too: the next is on the third sheet, then A1 again.
    edit->setText("ХЛЕБ");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window->sheetTabs()->currentIndex(), 2);
    EXPECT_EQ(current(), QPoint(4, 7));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window->sheetTabs()->currentIndex(), 0);
    EXPECT_EQ(current(), QPoint(1, 1));
    // F3 repeats the search from the grid, without going back to the bar.
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(window->sheetTabs()->currentIndex(), 2);
    EXPECT_EQ(status->text(), "");

    edit->setText("сыр");
    bar->findChild<QPushButton*>("findNextButton")->click();
    EXPECT_EQ(status->text(), "Не найдено: «сыр».");
    // A failed search leaves the current cell where it was.
    EXPECT_EQ(current(), QPoint(4, 7));
    bar->findChild<QPushButton*>("findCloseButton")->click();
    EXPECT_FALSE(bar->isVisible());
}

// Column A has a width of its own and column F the default one, so both kinds are checked for
// scaling. Widths may differ by a pixel because they are rounded to whole pixels.
TEST_F(SheetEditingTest, ZoomsWithCtrlAndTheWheelOrThePlusAndMinusKeysFrom50To200Percent) {
    book().sheet(0).setColumnWidth(1, 20);
    letEventsRun();
    const int width = grid->columnWidth(0);
    const int defaultWidth = grid->columnWidth(5);
    const double fontSize =
        grid->model()->index(0, 0).data(Qt::FontRole).value<QFont>().pointSizeF();
    auto wheel = [this](int notches) {
        // Qt reports 120 units of angle for one notch of a common wheel, and each notch changes
        // the zoom by ten percent: five take it from 100 to 150.
        QWheelEvent event(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), {},
                          QPoint(0, notches * 120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &event);
    };
    wheel(5);
    EXPECT_EQ(window->zoom(), 150);
    EXPECT_NEAR(grid->columnWidth(0), width * 1.5, 1);
    EXPECT_NEAR(grid->columnWidth(5), defaultWidth * 1.5, 1);
    EXPECT_DOUBLE_EQ(grid->model()->index(0, 0).data(Qt::FontRole).value<QFont>().pointSizeF(),
                     fontSize * 1.5);
    EXPECT_EQ(window->findChild<QLabel*>("zoomLevel")->text(), "150 %");
    wheel(10);
    // Ten more notches would make 250, so the zoom stops at its upper limit.
    EXPECT_EQ(window->zoom(), 200);
    // A column dragged at 200 % takes half its pixels at 100 %.
    grid->horizontalHeader()->resizeSection(3, 3 * defaultWidth);
    EXPECT_TRUE(book().sheet(0).columnWidths().contains(4));
    window->setZoom(100);
    EXPECT_NEAR(grid->columnWidth(3), 1.5 * defaultWidth, 1);
    window->setZoom(200);
    press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), 190);
    for (int i = 0; i < 20; ++i)
        press(Qt::Key_Minus, Qt::ControlModifier);
    // Twenty steps down from 190 would pass zero, so the zoom stops at 50.
    EXPECT_EQ(window->zoom(), 50);
    EXPECT_NEAR(grid->columnWidth(0), width * 0.5, 1);
    // Ctrl with the equals key zooms in just as Ctrl with plus does, so that Shift is not needed
    // on layouts where they share a key: 50 becomes 60, then 70.
    press(Qt::Key_Equal, Qt::ControlModifier);
    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window->zoom(), 70);

    // A second window keeps its own zoom.
    OleObject other = newApplication();
    other.put("Visible", true);
    letEventsRun();
    EXPECT_EQ(spreadsheet::SheetWindowOf(model(other))->zoom(), 100);
    EXPECT_EQ(window->zoom(), 70);
}

// The second application's window takes over the place and the zoom of the one that showed the
// file, instead of opening at the usual 100 percent.
TEST_F(SheetEditingTest, AnotherApplicationOpeningTheFileShownTakesTheWindowsPlace) {
    TempDir dir;
    const std::string path = dir.file("прайс.xls").string();
    app.get("Workbooks").get("Item", 1).call("SaveAs", path);
    window->setZoom(130);
    window->setGeometry(QRect(40, 30, 700, 500));
    // Read back rather than assumed, as the window system may not grant exactly the rectangle
    // asked for.
    const QRect place = window->geometry();
    QPointer<spreadsheet::SheetWindow> first = window;

    OleObject second = newApplication();
    second.put("Visible", true);
    second.get("Workbooks").call("Open", path);
    letEventsRun();
    EXPECT_TRUE(ComponentTest::shown.empty()) << "an unchanged workbook closes without a question";
    // The first window may be deleted or merely hidden. The QPointer turns null in the first case,
    // where the fixture's plain pointer would dangle.
    EXPECT_TRUE(!first || !first->isVisible());
    spreadsheet::SheetWindow* taken = spreadsheet::SheetWindowOf(model(second));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->geometry(), place);
    EXPECT_EQ(taken->zoom(), 130);
    EXPECT_EQ(taken->windowTitle(), "Электронная таблица — прайс.xls");
}

TEST_F(SheetEditingTest, TheEditMenuFollowsTheFileMenuWithItsKeys) {
    QMenu* edit = window->findChild<QMenu*>("editMenu");
    ASSERT_TRUE(edit);
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"Файл", "Правка"}));
    QStringList commands;
    for (QAction* command : edit->actions()) {
        // Separators are actions too, with no command to list. A command with several keys lists
        // them joined by "; ", as redo does.
        if (!command->isSeparator())
            commands << command->text() + " " + QKeySequence::listToString(command->shortcuts());
    }
    EXPECT_EQ(commands, QStringList({"Отменить Ctrl+Z", "Повторить Ctrl+Y; Ctrl+Shift+Z",
                                     "Вырезать Ctrl+X", "Копировать Ctrl+C", "Вставить Ctrl+V",
                                     "Очистить Del", "Найти… Ctrl+F"}));
}

// Three presses down from the first of three sheets give the second, the third and the third
// again: the last does not wrap round.
TEST_F(SheetEditingTest, CtrlPageDownAndUpTurnTheSheetsWithinTheirTabs) {
    QTabBar* tabs = window->sheetTabs();
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 2);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // A1 is empty on the second sheet but not on the first, so the grid has really turned along
    // with the tab.
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "");
}

// The 900 by 600 are upper limits only, since a small screen may leave less room. geometry()
// excludes the window's frame, so it is the inner area that is checked.
TEST_F(SheetEditingTest, TheWindowOpensInsideTheScreensAvailableArea) {
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->geometry())) << area.height() << " " << window->y();
    EXPECT_LE(window->width(), 900);
    EXPECT_LE(window->height(), 600);
}

}  // namespace
