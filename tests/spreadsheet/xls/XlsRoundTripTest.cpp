/*
 * Saves workbooks to a temporary .xls file, loads them again and compares what comes back with
 * what was put in. One table of values drives the main test, which lays it down a column of one
 * sheet and along a row of another, so that both directions of writing are covered. A second test
 * covers sheets without cells.
 */
#include <gtest/gtest.h>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/TempDir.h"

namespace {

using sheet::CellValue;

// `put` and `read` differ where the format cannot keep the kind of value or the bytes of a text.
struct RoundTrip {
    const char* name;
    CellValue put;
    CellValue read;  // what the file gives back
};

// A case's index fixes its cell in both sheets. An integer of 1 << 29 is 536870912, one above the
// largest 30-bit signed RK integer, so it returns as a Double. Text put in as windows-1251 bytes
// returns as UTF-8, and an empty text returns as no value.
const std::vector<RoundTrip>& Cases() {
    static const std::vector<RoundTrip> cases = {
        {"CyrillicText", CellValue::Text("Хлеб «Бородинский», 0,5 кг"),
         CellValue::Text("Хлеб «Бородинский», 0,5 кг")},
        {"Windows1251Text", CellValue::Text("\xCC\xEE\xEB\xEE\xEA\xEE"), CellValue::Text("Молоко")},
        {"LatinText", CellValue::Text("Total"), CellValue::Text("Total")},
        {"BlanksAreText", CellValue::Text("   "), CellValue::Text("   ")},
        {"LongText", CellValue::Text(std::string(32767, 'x')),
         CellValue::Text(std::string(32767, 'x'))},
        {"Int", CellValue::Int(42), CellValue::Int(42)},
        {"NegativeInt", CellValue::Int(-7), CellValue::Int(-7)},
        {"IntBeyondRk", CellValue::Int(1 << 29), CellValue::Double(1 << 29)},
        {"Double", CellValue::Double(12.5), CellValue::Double(12.5)},
        {"SmallDouble", CellValue::Double(0.001), CellValue::Double(0.001)},
        {"WholeDouble", CellValue::Double(75), CellValue::Double(75)},
        {"Date", CellValue::Date(38355), CellValue::Date(38355)},
        // The date format shows the day only; the value is kept whole.
        {"DateWithTime", CellValue::Date(38355.75), CellValue::Date(38355.75)},
        {"DateWithMilliseconds", CellValue::Date(38355 + 36610.6 / 86400),
         CellValue::Date(38355 + 36610.6 / 86400)},
        {"FirstDay", CellValue::Date(2), CellValue::Date(2)},  // 1 January 1900
        {"LastDayOfFebruary1900", CellValue::Date(60), CellValue::Date(60)},
        {"March1900", CellValue::Date(61), CellValue::Date(61)},
        {"March2100", CellValue::Date(73110), CellValue::Date(73110)},
        {"LastDay", CellValue::Date(2958465), CellValue::Date(2958465)},
        {"True", CellValue::Bool(true), CellValue::Bool(true)},
        {"False", CellValue::Bool(false), CellValue::Bool(false)},
        {"EmptyText", CellValue::Text(""), CellValue{}},
    };
    return cases;
}

TEST(XlsRoundTrip, ValuesComeBackAsTheyWerePut) {
    sheet::Workbook book;
    auto& first = book.addSheet("Январь");
    auto& second = book.addSheet("Итоги");
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        first.setValue(int(i) + 1, 2, Cases()[i].put);
        second.setValue(3, int(i) + 1, Cases()[i].put);
    }
    // This cell lies below the rows of the cases and has a format but no value; after loading it
    // must still read as empty.
    first.editFormat(40, 7, [](sheet::CellFormat& f) { f.bold = true; });

    TempDir dir;
    const std::string path = dir.file("книга.xls").string();
    xls::SaveWorkbook(book, path);
    const auto read = xls::LoadWorkbook(path);

    ASSERT_EQ(read->sheetCount(), 2);
    EXPECT_EQ(read->sheet(0).name(), "Январь");
    EXPECT_EQ(read->sheet(1).name(), "Итоги");
    EXPECT_EQ(read->fileName(), path);
    EXPECT_FALSE(read->isChanged());
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        SCOPED_TRACE(Cases()[i].name);
        EXPECT_EQ(read->sheet(0).value(int(i) + 1, 2), Cases()[i].read);
        EXPECT_EQ(read->sheet(1).value(3, int(i) + 1), Cases()[i].read);
        // Column 1 was never filled, so a value here would mean that columns had shifted.
        EXPECT_TRUE(read->sheet(0).value(int(i) + 1, 1).empty());
    }
    EXPECT_TRUE(read->sheet(0).value(40, 7).empty());
}

TEST(XlsRoundTrip, EmptySheetsStayEmpty) {
    sheet::Workbook book;
    // Sheets added without a name get a default one, checked below for the first. The filled sheet
    // stands between two empty ones, so cells that strayed to a neighbour would show.
    book.addSheet();
    book.addSheet().setValue(1, 1, CellValue::Int(1));
    book.addSheet();
    TempDir dir;
    const std::string path = dir.file("empty.xls").string();
    xls::SaveWorkbook(book, path);
    const auto read = xls::LoadWorkbook(path);
    ASSERT_EQ(read->sheetCount(), 3);
    EXPECT_EQ(read->sheet(0).name(), "Лист1");
    // Rows count from 1, so 0 means that the sheet has no rows.
    EXPECT_EQ(read->sheet(0).lastRow(), 0);
    EXPECT_EQ(read->sheet(1).value(1, 1), CellValue::Int(1));
    EXPECT_EQ(read->sheet(2).lastRow(), 0);
}

}  // namespace
