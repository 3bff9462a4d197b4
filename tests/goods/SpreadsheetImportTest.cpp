/*
 * Checks the import of goods from an .xls price list. Each workbook is built in memory or
 * converted from CSV, saved to a temporary folder and read back through
 * ImportGoodsFromSpreadsheet, which gets the path, the start row and the price column. Names come
 * from column 1, and rows and columns count from 1. The filled list is then compared as a vector
 * of items, and the failure tests check that it kept its old content.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "goods/SpreadsheetImport.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/objects/Component.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/Readers.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

using sheet::CellValue;

struct Put {
    int row;
    int col;
    CellValue value;
};

std::string writeWorkbook(const TempDir& dir, const std::vector<Put>& cells) {
    sheet::Workbook book;
    sheet::Worksheet& first = book.addSheet("Прайс");
    for (const Put& put : cells)
        first.setValue(put.row, put.col, put.value);
    // Text in the start row of a second sheet shows that only the first sheet is read: in the case
    // with no cells at all, the name must still be empty.
    book.addSheet("Другой").setValue(3, 1, CellValue::Text("not read"));
    std::string path = dir.file("prices.xls").string();
    xls::SaveWorkbook(book, path);
    return path;
}

struct Item {
    std::string name;
    double price;
    // Prices are compared exactly, without a tolerance.
    bool operator==(const Item&) const = default;
};

// Takes only the first Count entries; older ones may remain in the arrays behind them.
std::vector<Item> items(const Goods& list) {
    std::vector<Item> result;
    for (int i = 0; i < list.Count; ++i)
        result.push_back({list.Names[i], list.Prices[i]});
    return result;
}

class SpreadsheetImport : public testing::Test {
protected:
    // Runs before every test of the fixture, so the component is registered ahead of each import.
    // Registering it repeatedly in one process therefore has to be harmless.
    void SetUp() override { RegisterSpreadsheetComponent(); }
    FormatSettingsGuard settings{FormatSettings::Russian()};
    std::unique_ptr<Goods> list = std::make_unique<Goods>();
};

struct ImportCase {
    const char* title;
    std::vector<Put> cells;
    std::int16_t startRow;
    std::int16_t priceColumn;
    std::vector<Item> expected;
};

TEST_F(SpreadsheetImport, RowRules) {
    const auto T = CellValue::Text;
    const auto D = CellValue::Double;
    // The start row is taken whatever it holds, so even an empty sheet gives one item with an
    // empty name and price 0. Later rows are read until the first empty name: with row 8 empty,
    // row 9 is not reached. A name of two blanks is not empty and does not stop the reading. A
    // missing price counts as 0, a number used as a name turns into text (12.5 becomes "12,5"),
    // and a text price "12,5" becomes 12.5.
    const ImportCase cases[] = {
        {"five rows from row 3",
         {{3, 1, T("Хлеб")},
          {3, 2, D(25.5)},
          {4, 1, T("Молоко")},
          {4, 2, D(60)},
          {5, 1, T("Соль")},
          {5, 2, D(12)},
          {6, 1, T("Чай")},
          {6, 2, D(99.9)},
          {7, 1, T("Сахар")},
          {7, 2, D(70)},
          {9, 1, T("after the gap")},
          {9, 2, D(1)}},
         3,
         2,
         {{"Хлеб", 25.5}, {"Молоко", 60}, {"Соль", 12}, {"Чай", 99.9}, {"Сахар", 70}}},
        {"a single row", {{3, 1, T("one")}, {3, 2, D(5)}}, 3, 2, {{"one", 5}}},
        {"empty start name, rows below read",
         {{3, 2, D(1)}, {4, 1, T("b")}, {4, 2, D(2)}},
         3,
         2,
         {{"", 1}, {"b", 2}}},
        {"start row and the row below empty", {{3, 2, D(7)}}, 3, 2, {{"", 7}}},
        {"nothing at all", {}, 3, 2, {{"", 0}}},
        {"a blank name does not end the list",
         {{3, 1, T("a")}, {3, 2, D(1)}, {4, 1, T("  ")}, {4, 2, D(2)}},
         3,
         2,
         {{"a", 1}, {"  ", 2}}},
        {"column F", {{3, 1, T("a")}, {3, 2, D(1)}, {3, 6, D(6)}}, 3, 6, {{"a", 6}}},
        {"column G", {{3, 1, T("a")}, {3, 7, D(7)}}, 3, 7, {{"a", 7}}},
        {"start row 1",
         {{1, 1, T("top")}, {1, 3, D(3)}, {2, 1, T("next")}},
         1,
         3,
         {{"top", 3}, {"next", 0}}},
        {"numbers as names, a text price",
         {{3, 1, D(12345)}, {3, 2, T("12,5")}, {4, 1, D(12.5)}, {4, 2, CellValue::Int(4)}},
         3,
         2,
         {{"12345", 12.5}, {"12,5", 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempDir dir;
        std::string path = writeWorkbook(dir, c.cells);
        // A wrong Count beforehand shows that the import sets it anew rather than adding to it.
        list->Count = 77;
        ImportGoodsFromSpreadsheet({path, c.startRow, c.priceColumn, false}, *list);
        EXPECT_EQ(items(*list), c.expected);
    }
}

TEST_F(SpreadsheetImport, TwoImportsInARowOverwriteFromTheFront) {
    TempDir dir;
    std::string path = writeWorkbook(
        dir,
        {{3, 1, CellValue::Text("a")}, {4, 1, CellValue::Text("b")}, {5, 1, CellValue::Text("c")}});
    ImportGoodsFromSpreadsheet({path, 3, 2, false}, *list);
    ASSERT_EQ(list->Count, 3);
    // Starting one row lower gives "b" and "c" in entries 0 and 1. Entry 2 still holds the "c" of
    // the first import, since entries past Count are not cleared.
    ImportGoodsFromSpreadsheet({path, 4, 2, false}, *list);
    EXPECT_EQ(items(*list), (std::vector<Item>{{"b", 0}, {"c", 0}}));
    EXPECT_EQ(list->Names[2], "c");
}

TEST_F(SpreadsheetImport, FailuresLeaveTheListAsItWas) {
    TempDir dir;
    list->Names[0] = "old";
    list->Count = 4;
    EXPECT_THROW(ImportGoodsFromSpreadsheet({dir.file("missing.xls").string(), 3, 2, false}, *list),
                 EOleError);
    EXPECT_EQ(list->Count, 4);
    EXPECT_EQ(list->Names[0], "old");

    // Row 3 is good and row 4 fails, so a list filled row by row would show "good" in entry 0. The
    // old name must still be there.
    std::string path = writeWorkbook(dir, {{3, 1, CellValue::Text("good")},
                                           {3, 2, CellValue::Double(1)},
                                           {4, 1, CellValue::Text("bad")},
                                           {4, 2, CellValue::Text("abc")}});
    try {
        ImportGoodsFromSpreadsheet({path, 3, 2, false}, *list);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
    }
    EXPECT_EQ(list->Count, 4);
    EXPECT_EQ(list->Names[0], "old");
    EXPECT_EQ(list->Names[1], "");
}

TEST_F(SpreadsheetImport, ReadsAWorkbookWrittenByAnotherProgram) {
    TempDir dir;
    const auto csv = dir.write("prices.csv", "Прайс,,\nТовар,Цена,\nХлеб,\"25,5\",\nМолоко,60,\n");
    const auto converted =
        ConvertWithLibreOffice(csv, dir, "xls:MS Excel 97", "CSV:44,34,76,1,,1049");
    if (!converted) GTEST_SKIP() << "LibreOffice is not installed";
    const auto path = dir.write("prices.xls", *converted);
    // Start row 3 passes over the title and the column headings. The test is skipped where the
    // converter is not installed.
    ImportGoodsFromSpreadsheet({path.string(), 3, 2, false}, *list);
    EXPECT_EQ(items(*list), (std::vector<Item>{{"Хлеб", 25.5}, {"Молоко", 60}}));
}

TEST(SpreadsheetImportOptions, StartRowAndPriceColumn) {
    // Leading blanks and a plus sign are accepted, but a trailing blank is not. The result must
    // lie between 1 and 32767, the largest 16-bit value; "32768" gives no value instead of
    // wrapping round to a negative row.
    const std::pair<const char*, std::optional<std::int16_t>> rows[] = {
        {"3", 3},      {" 12", 12}, {"+5", 5}, {"32767", 32767}, {"0", {}},   {"-1", {}},
        {"32768", {}}, {"abc", {}}, {"", {}},  {"3 ", {}},       {"2,5", {}},
    };
    for (const auto& [text, expected] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseStartRow(text), expected);
    }
    EXPECT_EQ(PriceColumnNumber("B"), 2);
    EXPECT_EQ(PriceColumnNumber("C"), 3);
    EXPECT_EQ(PriceColumnNumber("D"), 4);
    EXPECT_EQ(PriceColumnNumber("F"), 6);
    EXPECT_EQ(PriceColumnNumber("G"), 7);
}

}  // namespace
