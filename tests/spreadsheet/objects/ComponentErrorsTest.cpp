/*
 * Makes calls on the spreadsheet component that must fail, and checks the class and exact text of
 * what is thrown. Two families are kept apart: EOleError for a call that does not fit the object,
 * such as a misspelt member or a wrong number of arguments, and EOleException for a well-formed
 * call that the component refuses. The fixture's componentErrorOf catches only the second, so
 * tests of the first catch by hand. Closing checks confirm that refused calls left the settings
 * and the sheet as they were.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Exception.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"

namespace {

class ComponentErrorsTest : public ComponentTest {};

TEST_F(ComponentErrorsTest, AnUnknownClassIsRefused) {
    // EXPECT_THROW would check the class but not the message, hence the explicit try. FAIL()
    // returns from the test at once.
    try {
        CreateOleObject("Excel.Sheet");
        FAIL() << "no error";
    } catch (const EOleError& error) {
        EXPECT_EQ(error.Message(), "Invalid class string");
    }
}

TEST_F(ComponentErrorsTest, AutomationErrorsNameTheMember) {
    OleObject app = newApplication();
    // The table's lambdas capture these handles by reference, so they have to outlive the loop
    // that runs them.
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    OleObject cells = sheet.get("Cells");
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    // Building the table calls nothing; each action runs inside the loop's try. Messages count
    // parameters from 1, so an object passed as the row is "parameter 1".
    const Case cases[] = {
        {"unknown on the application", [&] { app.value("Vsible"); },
         "Method 'Vsible' not supported by automation object"},
        {"unknown on a cell", [&] { cells.get("Item", 1, 1).put("Valeu", 1); },
         "Method 'Valeu' not supported by automation object"},
        {"unknown on a font", [&] { sheet.get("Range", "A1").get("Font").put("Italic", true); },
         "Method 'Italic' not supported by automation object"},
        {"a cell needs two numbers", [&] { cells.get("Item", 1); },
         "Invalid number of parameters for 'Item'"},
        {"Add takes no template", [&] { app.get("Workbooks").call("Add", "x.xlt"); },
         "Invalid number of parameters for 'Add'"},
        {"an object for a row", [&] { cells.get("Item", Variant(app.dispatch()), 1); },
         "Type mismatch in parameter 1 of 'Item': Could not convert variant of type (Dispatch) "
         "into type (Integer)"},
        {"an object for a value",
         [&] { cells.get("Item", 1, 1).put("Value", Variant(app.dispatch())); },
         "Type mismatch in the value put into 'Value': an automation object cannot be a cell's "
         "value"},
        {"a collection is not put", [&] { app.put("Workbooks", 1); },
         "Property 'Workbooks' is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.action();
            ADD_FAILURE() << "no error";
        } catch (const EOleException& error) {
            // This handler comes first so that an EOleException is reported as the wrong kind of
            // error and never compared by its message. ADD_FAILURE does not return, so the
            // remaining cases still run.
            ADD_FAILURE() << "the component's error instead: " << error.Message();
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // A text is judged by what it says: "3" would do as a column, but a word raises EConvertError,
    // where an object in the same place gives the type mismatch above.
    EXPECT_THROW(cells.get("Item", "три", 1), EConvertError);
    EXPECT_THROW(app.put("SheetsInNewWorkbook", "много"), EConvertError);
}

TEST_F(ComponentErrorsTest, BeyondTheLimitsOfAWorksheet) {
    OleObject app = newApplication();
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    OleObject cells = sheet.get("Cells");
    const std::string outside = "лежит за пределами листа: строки 1–65536, столбцы 1–256";
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string message;
    };
    // Several values sit one step beyond a limit: row 65537 follows 65536, and column IW is 9 × 26
    // + 23 = 257, one after IV. A column taken from "Columns" is reported as a cell of row 1. The
    // messages are written with the fixture's Russian settings, so 0.5 appears as "0,5".
    const Case cases[] = {
        {"row 65537", [&] { cells.get("Item", 65537, 1); }, "Ячейка (65537, 1) " + outside},
        {"column 257", [&] { cells.get("Item", 1, 257); }, "Ячейка (1, 257) " + outside},
        {"row 0", [&] { cells.get("Item", 0, 1); }, "Ячейка (0, 1) " + outside},
        {"column 257 of Columns", [&] { sheet.get("Columns").get("Item", 257); },
         "Ячейка (1, 257) " + outside},
        {"a range past the last row", [&] { sheet.get("Range", "A65537"); },
         "Неверный адрес диапазона «A65537»: нужен вида A1 или A1:E1, не дальше строки 65536 и "
         "столбца IV"},
        {"a range past column IV", [&] { sheet.get("Range", "A1:IW1"); },
         "Неверный адрес диапазона «A1:IW1»: нужен вида A1 или A1:E1, не дальше строки 65536 и "
         "столбца IV"},
        {"no sheet 2", [&] { app.get("Worksheets").get("Item", 2); },
         "Нет листа с номером 2: листов в книге 1"},
        {"no workbook 0", [&] { app.get("Workbooks").get("Item", 0); },
         "Нет книги с номером 0: открыто книг 1"},
        {"no border 5", [&] { sheet.get("Range", "A1").get("Borders").get("Item", 5); },
         "Нет границы с номером 5: есть 1 (левая), 2 (правая), 3 (верхняя) и 4 (нижняя)"},
        {"no sheets in a new workbook", [&] { app.put("SheetsInNewWorkbook", 0); },
         "Число листов в новой книге должно быть от 1 до 255, а не 0"},
        {"too many sheets in a new workbook", [&] { app.put("SheetsInNewWorkbook", 256); },
         "Число листов в новой книге должно быть от 1 до 255, а не 256"},
        {"a column too wide", [&] { sheet.get("Columns").get("Item", 1).put("ColumnWidth", 256); },
         "Ширина столбца должна быть от 0 до 255, а не 256"},
        {"a row too high", [&] { sheet.get("Range", "A1").put("RowHeight", -1); },
         "Высота строки должна быть от 0 до 409, а не -1"},
        {"a font too big", [&] { sheet.get("Range", "A1").get("Font").put("Size", 0.5); },
         "Размер шрифта должен быть от 1 до 409, а не 0,5"},
        {"a colour out of range",
         [&] { sheet.get("Range", "A1").get("Interior").put("Color", -1); },
         "Цвет задаётся числом от 0 до 16777215 (0xBBGGRR), а не -1"},
        {"an unknown alignment", [&] { sheet.get("Range", "A1").put("VerticalAlignment", -4131); },
         "Нет такого выравнивания: -4131"},
        {"an unknown line style",
         [&] { sheet.get("Range", "A1").get("Borders").get("Item", 1).put("LineStyle", 99); },
         "Нет такого типа линии границы: 99"},
        {"an endless number",
         [&] { cells.get("Item", 1, 1).put("Value", std::numeric_limits<double>::infinity()); },
         "В ячейку можно записать только конечное число"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An action that raises nothing yields "no error", which equals none of the expected
        // messages.
        EXPECT_EQ(componentErrorOf(c.action), c.message);
    }
    // A refused number of sheets leaves the one set before.
    EXPECT_EQ(app.value("SheetsInNewWorkbook").toInt(), 1);
    // An empty list means that the sheet exists and has nothing to describe, so no refused put
    // left a value, size or format behind. A missing sheet would give "no sheet".
    EXPECT_EQ(firstSheetLines(), std::vector<std::string>{});
}

TEST_F(ComponentErrorsTest, ThePageCountBelowOneStopsBeforeAnyWorkbook) {
    // Created directly, because newApplication would already have added a workbook and the count
    // below could not be 0.
    OleObject app = CreateOleObject("Excel.Application");
    app.put("Visible", true);
    EXPECT_EQ(componentErrorOf([&] { app.put("SheetsInNewWorkbook", -10); }),
              "Число листов в новой книге должно быть от 1 до 255, а не -10");
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
    EXPECT_TRUE(app.value("Visible").toBool());
}

TEST_F(ComponentErrorsTest, AClosedWorkbookCannotBeUsed) {
    OleObject app = newApplication();
    // One handle of each level is taken while the workbook is open. They stay in scope after
    // Close, and a call through each has to raise the same error.
    OleObject book = app.get("Workbooks").get("Item", 1);
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    OleObject cells = sheet.get("Cells");
    OleObject cellHandle = cells.get("Item", 1, 1);
    cellHandle.put("Value", 1);
    // Alerts go off before Close so that closing a workbook with a value just written asks
    // nothing; the empty `shown` below confirms it.
    app.put("DisplayAlerts", false);
    book.call("Close");
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
    EXPECT_TRUE(shown.empty());
    const char* closed = "Книга закрыта: с ней больше нельзя работать";
    EXPECT_EQ(componentErrorOf([&] { cellHandle.put("Value", 2); }), closed);
    EXPECT_EQ(componentErrorOf([&] { sheet.get("Cells"); }), closed);
    EXPECT_EQ(componentErrorOf([&] { cells.get("Item", 2, 2); }), closed);
    EXPECT_EQ(componentErrorOf([&] { book.get("Worksheets"); }), closed);
}

}  // namespace
