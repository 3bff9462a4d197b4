/*
 * Checks what the component does with calls it accepts, and how it answers the few it refuses on
 * the way. Values, merges, formats, names and page set-up go in through OleObject handles, as a
 * client would put them. The outcome is then read in one of three ways: from the text description
 * of the first sheet, back through the handles, or straight from the workbook model. Reading the
 * model shows what is really stored, without the conversions of the automation layer.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "spreadsheet/objects/Applications.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Fetches "Cells" and the item anew on each call, so two calls for the same cell also test that a
// second handle reaches the same contents. Row comes before column, both counted from 1.
OleObject cell(const OleObject& sheet, int row, int col) {
    return sheet.get("Cells").get("Item", row, col);
}

TEST_F(ComponentTest, OperationsAndTheirEffectOnTheWorkbook) {
    struct Operation {
        const char* what;
        std::function<void(const OleObject& sheet)> run;
        Lines lines;  // the worksheet's description afterwards
    };
    // Each operation gets a new sheet, and its lines have to match in full and in order: a stray
    // cell or format fails the case as surely as a missing one.
    const Operation operations[] = {
        {"an int", [](auto& s) { cell(s, 3, 3).put("Value", 3); }, {"cell 3 3 int 3"}},
        {"a short, in a column given as a short",
         [](auto& s) {
             // The casts make the arguments 16-bit, a different type from a plain int literal; the
             // cell is still described as holding an int.
             s.get("Cells").get("Item", 2, std::int16_t(4)).put("Value", std::int16_t(7));
         },
         {"cell 2 4 int 7"}},
        {"a double", [](auto& s) { cell(s, 3, 4).put("Value", 25.5); }, {"cell 3 4 double 25.5"}},
        {"a date",
         [](auto& s) { cell(s, 3, 1).put("Value", Variant::FromDate(46082.25)); },
         {"cell 3 1 date 46082.25"}},
        {"a bool", [](auto& s) { cell(s, 1, 1).put("Value", true); }, {"cell 1 1 bool 1"}},
        {"a UTF-8 text",
         [](auto& s) { cell(s, 3, 2).put("Value", "Хлеб"); },
         {"cell 3 2 text Хлеб"}},
        {"a Windows-1251 text",
         [](auto& s) { cell(s, 3, 2).put("Value", "\xd5\xeb\xe5\xe1"); },
         {"cell 3 2 text Хлеб"}},
        {"the empty text empties the cell",
         [](auto& s) {
             // The cell is filled first, because a cell never touched would give no lines either
             // and the case would prove nothing.
             cell(s, 1, 1).put("Value", "x");
             cell(s, 1, 1).put("Value", "");
         },
         {}},
        {"a value put on a range goes into every cell",
         [](auto& s) { s.get("Range", "A1:B2").put("Value", 1); },
         {"cell 1 1 int 1", "cell 1 2 int 1", "cell 2 1 int 1", "cell 2 2 int 1"}},
        {"a merged range holds its value in its top-left cell",
         [](auto& s) {
             // The handle is taken before the merge and used after it. The value then yields one
             // "cell" line at 1 1, where the unmerged A1:B2 above yields four.
             OleObject title = s.get("Range", "A1:E1");
             title.call("Merge");
             title.put("Value", "Март");
         },
         {"merge A1:E1", "cell 1 1 text Март"}},
        {"a cell inside a merged area is the merged cell",
         [](auto& s) {
             // Column 2 lies inside A1:C1, so the value put at (1, 2) is found at (1, 1).
             s.get("Range", "A1:C1").call("Merge");
             cell(s, 1, 2).put("Value", 5);
         },
         {"merge A1:C1", "cell 1 1 int 5"}},
        {"merging keeps the top-left value only, once the user agrees",
         [this](auto& s) {
             // The answer has to be queued before "Merge", which asks its question during the
             // call. "b" is lost because only the top-left value survives.
             interaction.QueueAnswer("yes");
             cell(s, 1, 1).put("Value", "a");
             cell(s, 1, 2).put("Value", "b");
             s.get("Range", "A1:B1").call("Merge");
         },
         {"merge A1:B1", "cell 1 1 text a"}},
        {"formats put on a range show on each of its cells",
         [](auto& s) {
             // No value is put, so only "format" lines appear, one for each cell of the range. The
             // colour 12632256 is 0xC0C0C0, the same amount of blue, green and red.
             OleObject heading = s.get("Range", "A2:B2");
             heading.get("Interior").put("Color", 12632256);
             heading.put("HorizontalAlignment", -4108);
             heading.get("Font").put("Name", "Verdana");
             heading.get("Font").put("Size", 8);
             heading.get("Font").put("Bold", true);
         },
         {"format 2 1 bold=1 size=8 font=Verdana fill=12632256 halign=-4108",
          "format 2 2 bold=1 size=8 font=Verdana fill=12632256 halign=-4108"}},
        {"a value and a format on one cell",
         [](auto& s) {
             cell(s, 1, 1).get("Font").put("Size", 12);
             cell(s, 1, 1).put("VerticalAlignment", -4108);
             cell(s, 1, 1).put("Value", 1.5);
         },
         {"cell 1 1 double 1.5", "format 1 1 size=12 valign=-4108"}},
        {"the four borders, one taken away again",
         [](auto& s) {
             // The description lists the borders in item order: left, right, top, bottom. All four
             // are set to 1 and item 3 is then put to -4142, which leaves 1,1,0,1.
             OleObject range = s.get("Range", "B2");
             for (int b = 1; b <= 4; ++b)
                 range.get("Borders").get("Item", b).put("LineStyle", 1);
             range.get("Borders").get("Item", 3).put("LineStyle", -4142);
         },
         {"format 2 2 borders=1,1,0,1"}},
        {"column widths and row heights",
         [](auto& s) {
             // Column 2 is set before column 1, yet the description goes by column number. The
             // height put on five cells gives a single line, since they share row 1.
             s.get("Columns").get("Item", 2).put("ColumnWidth", 50);
             s.get("Columns").get("Item", 1).put("ColumnWidth", 8.5);
             s.get("Range", "A1:E1").put("RowHeight", 30);
         },
         {"width 1 8.5", "width 2 50", "height 1 30"}},
        // A cell reached and filled in every other way than a client's usual chain.
        {"names in another case",
         [](auto& s) { s.get("cells").get("ITEM", 2, 2).put("value", 5); },
         {"cell 2 2 int 5"}},
        {"row and column as a short and a numeric text",
         [](auto& s) { s.get("Cells").get("Item", std::int16_t(2), "3").put("Value", 6); },
         {"cell 2 3 int 6"}},
        {"the cell as a get's value",
         [](auto& s) { OleObject(s.get("Cells").value("Item", 4, 1)).put("Value", 7); },
         {"cell 4 1 int 7"}},
        {"the cells as a get's value",
         [](auto& s) { OleObject(s.value("Cells")).get("Item", 4, 2).put("Value", 8); },
         {"cell 4 2 int 8"}},
        {"while another handle holds the cell fetched before",
         [](auto& s) {
             // A second cell is fetched, written and dropped while the first handle is held. If
             // the held handle were reused for it, the 1 would land in 5 5.
             OleObject held = cell(s, 1, 1);
             cell(s, 5, 5).put("Value", 9);
             held.put("Value", 1);
         },
         {"cell 1 1 int 1", "cell 5 5 int 9"}},
        {"below and inside a merged title",
         [](auto& s) {
             // (2, 3) is under the merged area and keeps its own value, while (1, 3) is inside it
             // and is written to (1, 1).
             s.get("Range", "A1:E1").call("Merge");
             cell(s, 2, 3).put("Value", 2);
             cell(s, 1, 3).put("Value", 1);
         },
         {"merge A1:E1", "cell 1 1 int 1", "cell 2 3 int 2"}},
        {"in a workbook no longer the active one",
         [](auto& s) {
             // This handle is fetched before "Add" makes another workbook active, and a second one
             // is fetched from the sheet afterwards. Both have to write to the sheet's own
             // workbook, which is the one firstSheetLines describes.
             OleObject cells = s.get("Cells");
             OleObject(spreadsheet::LiveApplications().front()).get("Workbooks").call("Add");
             cells.get("Item", 3, 3).put("Value", 3);
             s.get("Cells").get("Item", 3, 4).put("Value", 4);
         },
         {"cell 3 3 int 3", "cell 3 4 int 4"}},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.what);
        OleObject sheet = newSheet();
        operation.run(sheet);
        EXPECT_EQ(firstSheetLines(), operation.lines);
        // firstSheetLines takes the first sheet it finds among the live applications, so this one
        // has to end before the next operation starts.
        for (const auto& app : spreadsheet::LiveApplications())
            OleObject(app).call("Quit");
    }
}

TEST_F(ComponentTest, AValueReadBackAsTextAndAsNumber) {
    struct Case {
        const char* what;
        Variant put;
        const char* text;
        double number;
    };
    // The expected texts follow the Russian settings: a decimal comma and day.month.year. As
    // numbers, a date is its day count, 46082 for 1 March 2026, and true is -1.
    const Case cases[] = {
        {"an empty cell", Variant(), "", 0},
        {"a text that reads as a number", Variant("12,5"), "12,5", 12.5},
        {"an int", Variant(3), "3", 3},
        {"a double", Variant(25.5), "25,5", 25.5},
        {"a date", Variant::FromDate(EncodeDate(2026, 3, 1)), "01.03.2026", 46082},
        {"a bool", Variant(true), "True", -1},
    };
    OleObject sheet = newSheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same cell, so each put also has to replace the value and type left by
        // the case before.
        OleObject target = cell(sheet, 5, 1);
        target.put("Value", c.put);
        Variant value = cell(sheet, 5, std::int16_t(1)).value("Value");
        EXPECT_EQ(value.toText(), c.text);
        EXPECT_DOUBLE_EQ(value.toDouble(), c.number);
    }
    // An empty text is not stored as a text: the cell reads back as an empty Variant.
    cell(sheet, 7, 1).put("Value", "");
    EXPECT_TRUE(cell(sheet, 7, 1).value("Value").isEmpty());
    cell(sheet, 5, 1).put("Value", "Хлеб");
    EXPECT_THROW(cell(sheet, 5, 1).value("Value").toDouble(), EConvertError);
}

TEST_F(ComponentTest, TextsPutInEitherEncodingAreKeptOnceEach) {
    struct Put {
        int row, col;
        const char* text;      // as the client gives it
        const char* kept;      // the cell's text
        std::size_t distinct;  // texts the workbook holds afterwards
    };
    // The rows build on one another, so their order matters. "Хлеб" is held by (1, 1), (1, 2) and
    // (1, 3); overwriting the first two leaves the count at 3, and overwriting the last drops it
    // to 2. A text is thus given up with the last cell that holds it. In "Соль\xd0" only the
    // unfinished letter is dropped; the rest is still read as UTF-8.
    const Put puts[] = {
        {1, 1, "Хлеб", "Хлеб", 1},
        {1, 2, "\xd5\xeb\xe5\xe1", "Хлеб", 1},  // Windows-1251 of a text held
        {1, 3, "Хлеб", "Хлеб", 1},
        {2, 1, "\xcc\xee\xeb\xee\xea\xee", "Молоко", 2},  // Windows-1251, new
        {2, 2, "Молоко", "Молоко", 2},
        {3, 1, "Соль\xd0", "Соль", 3},  // UTF-8 cut inside its last letter
        {3, 2, "Соль", "Соль", 3},
        {1, 1, "Соль", "Соль", 3},  // "Хлеб" stays: two cells hold it still
        {1, 2, "Молоко", "Молоко", 3},
        {1, 3, "Молоко", "Молоко", 2},
    };
    OleObject app = newApplication();
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    // Read from the model, so that the stored text itself is compared. The reference does not own
    // the workbook, which has to stay open until the test ends.
    const sheet::Workbook& book = *model(app).activeWorkbook();
    for (const Put& put : puts) {
        SCOPED_TRACE(std::to_string(put.row) + "," + std::to_string(put.col) + " " + put.kept);
        cell(sheet, put.row, put.col).put("Value", put.text);
        EXPECT_EQ(book.sheet(0).value(put.row, put.col), sheet::CellValue::Text(put.kept));
        EXPECT_EQ(book.texts().size(), put.distinct);
    }

    // Enough new texts for the workbook's table of texts to grow several times, each then
    // found as held by the cell below it.
    for (int i = 0; i < 2000; ++i)
        cell(sheet, 10 + i, 1).put("Value", "Товар №" + std::to_string(i));
    for (int i = 0; i < 2000; ++i)
        cell(sheet, 10 + i, 2).put("Value", "Товар №" + std::to_string(i));
    // The 2000 new texts plus the two left by the table, "Соль" and "Молоко". The second column
    // adds none, since it repeats the first.
    EXPECT_EQ(book.texts().size(), 2002u);
    // A step of 97 samples 21 rows, from i = 0 to i = 1940, spread over the whole run.
    for (int i = 0; i < 2000; i += 97)
        EXPECT_EQ(book.sheet(0).value(10 + i, 2),
                  sheet::CellValue::Text("Товар №" + std::to_string(i)));
}

TEST_F(ComponentTest, AMergedRangeIsReadAsOneCell) {
    OleObject sheet = newSheet();
    OleObject title = sheet.get("Range", "A1:E1");
    title.call("Merge");
    title.put("Value", "Март");
    // Several cells can be read at once only because they are merged into one; the unmerged A2:B3
    // below is refused.
    EXPECT_EQ(sheet.get("Range", "A1:E1").value("Value").toText(), "Март");
    EXPECT_EQ(cell(sheet, 1, 3).value("Value").toText(), "Март");
    EXPECT_EQ(componentErrorOf([&] { sheet.get("Range", "A2:B3").value("Value"); }),
              "Диапазон A2:B3 из нескольких ячеек: читайте значения его ячеек по одной");
}

TEST_F(ComponentTest, ANewApplicationHasNoWorkbooks) {
    OleObject app = CreateOleObject("Excel.Application");
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
    EXPECT_FALSE(app.value("Visible").toBool());
    EXPECT_TRUE(app.value("DisplayAlerts").toBool());
    // "Worksheets" on the application means those of the active workbook, so without one it raises
    // an error and gives no empty collection.
    EXPECT_EQ(componentErrorOf([&] { app.get("Worksheets"); }),
              "Нет открытой книги: листы взять не из чего");
}

TEST_F(ComponentTest, AddMakesTheActiveWorkbookWithSheetsInNewWorkbookSheets) {
    OleObject app = CreateOleObject("Excel.Application");
    // 1 and 255 are the ends of the allowed range. 4 comes first so that the last check can tell
    // workbook 1 from the others by its number of sheets.
    for (int sheets : {4, 1, 255}) {
        SCOPED_TRACE(sheets);
        app.put("SheetsInNewWorkbook", sheets);
        app.get("Workbooks").call("Add");
        EXPECT_EQ(app.get("Worksheets").value("Count").toInt(), sheets);
        const auto& active = model(app).activeWorkbook();
        // Stops the test here if there is no active workbook, because the next lines dereference
        // it.
        ASSERT_TRUE(active);
        // Compares addresses: the active workbook has to be the very object last added, and not
        // merely one like it.
        EXPECT_EQ(active.get(), model(app).workbooks().back().book.get());
        EXPECT_EQ(active->sheetCount(), sheets);
        EXPECT_EQ(active->sheet(0).name(), "Лист1");
        EXPECT_FALSE(active->isChanged());
    }
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 3);

    // "Worksheets" reaches the active workbook, the last added; "Item" 1 is the first.
    app.get("Worksheets").get("Item", 1).get("Cells").get("Item", 1, 1).put("Value", "в третьей");
    // workbooks() counts from 0, so [2] is the third workbook, while "Item" counts from 1.
    EXPECT_TRUE(model(app).workbooks()[2].book->sheet(0).holds(1, 1));
    EXPECT_FALSE(model(app).workbooks()[0].book->sheet(0).holds(1, 1));
    EXPECT_EQ(app.get("Workbooks").get("Item", 1).get("Worksheets").value("Count").toInt(), 4);
}

TEST_F(ComponentTest, WorksheetsAreNamed) {
    OleObject app = newApplication(2);
    OleObject first = app.get("Worksheets").get("Item", 1);
    first.put("Name", "Январь");
    app.get("Worksheets").get("Item", 2).put("Name", "\xd4\xe5\xe2\xf0\xe0\xeb\xfc");
    EXPECT_EQ(first.value("Name").toText(), "Январь");
    EXPECT_EQ(model(app).activeWorkbook()->sheet(1).name(), "Февраль");
    // Names are compared without regard to case, so the check for duplicates has to leave out the
    // sheet being renamed. "ФЕВРАЛЬ" fails below because the other sheet is "Февраль".
    first.put("Name", "январь");  // its own name in other case
    EXPECT_EQ(componentErrorOf([&] { first.put("Name", "ФЕВРАЛЬ"); }),
              "В книге уже есть лист с именем «ФЕВРАЛЬ»");
    EXPECT_EQ(componentErrorOf([&] { first.put("Name", ""); }), "Имя листа не может быть пустым");
    EXPECT_EQ(componentErrorOf([&] { first.put("Name", "a/b"); }),
              "Имя листа «a/b» содержит недопустимый знак (: \\ / ? * [ ])");
    EXPECT_EQ(componentErrorOf([&] { first.put("Name", std::string(32, 'x')); }),
              "Имя листа «" + std::string(32, 'x') + "» длиннее 31 знака");
    // The four refused names changed nothing: the last accepted one stands.
    EXPECT_EQ(first.value("Name").toText(), "январь");
}

TEST_F(ComponentTest, MergingOverValuesAsksWhileAlertsAreOn) {
    OleObject sheet = newSheet();
    cell(sheet, 1, 1).put("Value", "a");
    cell(sheet, 1, 2).put("Value", "b");
    // Alerts are on in a new application, so merging over two values asks. "no" turns into an
    // error for the client, and both values stay.
    interaction.QueueAnswer("no");
    EXPECT_EQ(componentErrorOf([&] { sheet.get("Range", "A1:B1").call("Merge"); }),
              "Ячейки A1:B1 не объединены");
    EXPECT_EQ(shown, Lines{"question: В объединённой ячейке останется только значение левой "
                           "верхней ячейки. Продолжить?"});
    EXPECT_EQ(firstSheetLines(), (Lines{"cell 1 1 text a", "cell 1 2 text b"}));

    interaction.QueueAnswer("yes");
    sheet.get("Range", "A1:B1").call("Merge");
    EXPECT_EQ(firstSheetLines(), (Lines{"merge A1:B1", "cell 1 1 text a"}));
}

TEST_F(ComponentTest, FormatsReadBackFromTheTopLeftCell) {
    OleObject sheet = newSheet();
    OleObject range = sheet.get("Range", "B2:C3");
    // Nothing has been put yet, so these are the defaults of an untouched cell.
    EXPECT_DOUBLE_EQ(range.get("Font").value("Size").toDouble(), 10);
    EXPECT_EQ(range.get("Font").value("Name").toText(), "Arial");
    EXPECT_EQ(range.get("Interior").value("Color").toInt(), 0xFFFFFF);
    EXPECT_EQ(range.get("Borders").get("Item", 4).value("LineStyle").toInt(), -4142);
    range.get("Font").put("Bold", true);
    range.get("Interior").put("Color", 255);
    range.put("HorizontalAlignment", -4152);
    range.put("ColumnWidth", 12);
    // C3 is the corner farthest from the top-left cell, so it shows that a format put on B2:C3
    // reached past the first cell.
    EXPECT_TRUE(sheet.get("Range", "C3").get("Font").value("Bold").toBool());
    EXPECT_EQ(sheet.get("Range", "C3").get("Interior").value("Color").toInt(), 255);
    EXPECT_EQ(sheet.get("Range", "C2").value("HorizontalAlignment").toInt(), -4152);
    // Column 3 is C, the second column of the range, so the width was applied to both.
    EXPECT_DOUBLE_EQ(sheet.get("Columns").get("Item", 3).value("ColumnWidth").toDouble(), 12);
    EXPECT_DOUBLE_EQ(sheet.get("Range", "A1").value("RowHeight").toDouble(), 12.75);
}

TEST_F(ComponentTest, CellsFetchedOneAfterAnotherEachKeepTheirOwnCell) {
    OleObject app = newApplication();
    OleObject cells = app.get("Worksheets").get("Item", 1).get("Cells");
    // Held while others are fetched: each keeps its own cell.
    OleObject first = cells.get("Item", 1, 1);
    OleObject second = cells.get("Item", 2, 3);
    first.put("Value", 1);
    second.put("Value", 2);
    // Dropped before the next is fetched, as a client that fills cell after cell does.
    for (int row = 3; row <= 5; ++row)
        cells.get("Item", row, 2).put("Value", row * 10);
    // Written again after other cells were fetched and dropped, to show that the handle still
    // means (1, 1).
    first.put("Value", 11);
    const sheet::Worksheet& sheet = model(app).activeWorkbook()->sheet(0);
    EXPECT_EQ(sheet.value(1, 1), sheet::CellValue::Int(11));
    EXPECT_EQ(sheet.value(2, 3), sheet::CellValue::Int(2));
    for (int row = 3; row <= 5; ++row)
        EXPECT_EQ(sheet.value(row, 2), sheet::CellValue::Int(row * 10));
    EXPECT_EQ(cells.get("Item", 4, 2).value("Value").toInt(), 40);
}

}  // namespace

namespace {

// "PageSetup" holds the sheet's page set-up as the automation interface gives it: points for
// the margins, codes for the paper and the orientation, false for no zoom and no limit of pages.
TEST_F(ComponentTest, PageSetupHoldsTheSheetsPageSetUp) {
    // The second sheet is left alone and compared with a default PageSetup later, to show that the
    // puts reached only the first.
    OleObject app = newApplication(2);
    OleObject setup = app.get("Worksheets").get("Item", 1).get("PageSetup");
    EXPECT_EQ(setup.value("Orientation").toInt(), 1);
    EXPECT_EQ(setup.value("PaperSize").toInt(), 9);
    for (const char* margin : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"})
        EXPECT_EQ(setup.value(margin).toDouble(), 42.52) << margin;
    // The type is checked before the value, because a number 0 could also read as false.
    EXPECT_EQ(setup.value("Zoom").type(), Variant::Type::Bool);
    EXPECT_FALSE(setup.value("Zoom").toBool());
    EXPECT_EQ(setup.value("FitToPagesWide").toInt(), 1);
    EXPECT_FALSE(setup.value("FitToPagesTall").toBool());

    setup.put("Orientation", 2);
    setup.put("PaperSize", 11);
    setup.put("LeftMargin", 20.5);
    setup.put("Zoom", 80);
    // A reference into the model and not a copy, so it also shows the zoom changed further down.
    const sheet::PageSetup& held = model(app).activeWorkbook()->sheet(0).pageSetup();
    EXPECT_EQ(held.orientation, sheet::PageSetup::Orientation::Landscape);
    EXPECT_EQ(held.paperSize, sheet::PaperA5);
    EXPECT_EQ(held.leftMargin, 20.5);
    EXPECT_EQ(held.zoom, 80);
    EXPECT_EQ(setup.value("Zoom").toInt(), 80);
    // false clears the zoom, which the model holds as an empty optional.
    setup.put("Zoom", false);
    EXPECT_EQ(held.zoom, std::nullopt);
    EXPECT_EQ(model(app).activeWorkbook()->sheet(1).pageSetup(), sheet::PageSetup{});

    // The first pair is written with its type so that the type of the whole list can be deduced.
    // Zoom takes false but not true, and 5 is refused where 80 was accepted.
    for (auto [member, value] : {std::pair<const char*, Variant>{"Orientation", 3},
                                 {"PaperSize", 5},
                                 {"Zoom", 5},
                                 {"Zoom", true},
                                 {"TopMargin", -1.0}}) {
        EXPECT_THROW(setup.put(member, value), EOleException) << member;
    }
}

}  // namespace
