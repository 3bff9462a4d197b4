#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "tests/spreadsheet/PriceListFiles.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Python.h"
#include "tests/support/Readers.h"

namespace {

using sheet::CellValue;

// A table as python3-odf writes it: repeated rows (to the end of the grid and past it) and
// columns, blanks as text:s, two paragraphs in a cell, a merge with its covered cells, dates,
// times, booleans, a formula stored without its result, header rows.
constexpr const char* TableScript = R"(
from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import Style, TableColumnProperties
from odf.table import Table, TableColumn, TableRow, TableCell, CoveredTableCell, TableHeaderRows
from odf.text import P, S, Span
doc = OpenDocumentSpreadsheet()
wide = Style(name="wide", family="table-column")
wide.addElement(TableColumnProperties(columnwidth="2in"))
doc.automaticstyles.addElement(wide)
table = Table(name="Прайс")
table.addElement(TableColumn(stylename=wide))
table.addElement(TableColumn(numbercolumnsrepeated="3"))
def row(*cells, repeat=None):
    r = TableRow(numberrowsrepeated=repeat) if repeat else TableRow()
    for c in cells: r.addElement(c)
    return r
def text(value, **kw):
    c = TableCell(valuetype="string", **kw)
    c.addElement(P(text=value))
    return c
header = TableHeaderRows()
header.addElement(row(text("Товар", numbercolumnsspanned="2"), CoveredTableCell(), text("Цена")))
table.addElement(header)
p = P(text="Хлеб")
p.addElement(S(c="3"))
p.addElement(Span(text="белый"))
c = TableCell(valuetype="string")
c.addElement(p)
c.addElement(P(text="нарезной"))
table.addElement(row(c, TableCell(), TableCell(valuetype="float", value="45.5")))
table.addElement(row(TableCell(valuetype="date", datevalue="2024-03-05T14:30:00"),
                     TableCell(valuetype="time", timevalue="PT09H05M00S"),
                     TableCell(valuetype="boolean", booleanvalue="true")))
table.addElement(row(TableCell(numbercolumnsrepeated="3"), repeat="5"))
table.addElement(row(text("Соль"), TableCell(numbercolumnsrepeated="1"),
                     TableCell(valuetype="float", value="12"), repeat="2"))
table.addElement(row(TableCell(formula="of:=[.C3]*2")))
table.addElement(row(TableCell(numbercolumnsrepeated="1024"), repeat="1048560"))
doc.spreadsheet.addElement(table)
far = Table(name="Дальний")
far.addElement(row(TableCell(), repeat="70000"))
far.addElement(row(text("далеко")))
doc.spreadsheet.addElement(far)
doc.save("table.ods")
)";

TEST(OdsLoad, ReadsWhatPythonOdfWrote) {
    TempDir dir;
    if (!RunPython(dir, TableScript)) return;
    spreadsheet::ReadWorkbook read = spreadsheet::ReadWorkbookFile(dir.file("table.ods").string());
    ASSERT_EQ(read.book->sheetCount(), 2);
    const sheet::Worksheet& sheet = read.book->sheet(0);
    EXPECT_EQ(sheet.name(), "Прайс");
    EXPECT_EQ(sheet.value(1, 1), CellValue::Text("Товар"));
    EXPECT_EQ(sheet.value(1, 2), CellValue()) << "a covered cell";
    EXPECT_EQ(sheet.value(1, 3), CellValue::Text("Цена"));
    EXPECT_EQ(sheet.merges(), (std::vector<sheet::CellRange>{{1, 1, 1, 2}}));
    EXPECT_EQ(sheet.value(2, 1), CellValue::Text("Хлеб   белый\nнарезной"));
    EXPECT_EQ(sheet.value(2, 3), CellValue::Double(45.5));
    EXPECT_EQ(sheet.value(3, 1), CellValue::Date(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)));
    EXPECT_NEAR(sheet.value(3, 2).number, EncodeTime(9, 5, 0, 0), 1e-12);
    EXPECT_EQ(sheet.value(3, 2).type, CellValue::Type::Date);
    EXPECT_EQ(sheet.value(3, 3), CellValue::Bool(true));
    for (int row : {9, 10}) {
        EXPECT_EQ(sheet.value(row, 1), CellValue::Text("Соль")) << row;
        EXPECT_EQ(sheet.value(row, 3), CellValue::Double(12)) << row;
    }
    EXPECT_EQ(sheet.value(11, 1), CellValue());
    EXPECT_EQ(sheet.lastRow(), 10);
    // 2 in: 25.9 digits of the default font, with the padding.
    EXPECT_EQ(sheet.columnWidths(), (std::map<int, double>{{1, 25.14}}));
    EXPECT_EQ(sheet.printTitles(), (sheet::RowSpan{1, 1}));
    EXPECT_EQ(read.notes.formulaWithoutValue, "A11");
    EXPECT_TRUE(read.notes.cutToGrid) << "the far table";
    EXPECT_EQ(read.book->sheet(1).lastRow(), 0);
}

TEST(OdsLoad, ReadsFormatsThatLibreOfficeWrote) {
    TempDir dir;
    const auto path = ConvertedPriceList(dir, "ods", "prices.ods");
    if (!path) return;
    spreadsheet::ReadWorkbook read = spreadsheet::ReadWorkbookFile(path->string());
    const sheet::Worksheet& sheet = read.book->sheet(0);
    ExpectPriceListFormats(sheet);
    EXPECT_EQ(sheet.format(8, 1).numberFormat, "dd.mm.yyyy");
    EXPECT_EQ(sheet.value(8, 1), CellValue::Date(EncodeDate(2024, 3, 5)));
    EXPECT_EQ(sheet.value(8, 2), CellValue::Date(EncodeDate(2024, 3, 6)));
    EXPECT_EQ(sheet.value(4, 1), CellValue::Text("Хлеб белый"));
    EXPECT_EQ(sheet.value(4, 2), CellValue::Double(91));
    EXPECT_EQ(sheet.value(4, 3), CellValue::Text("#DIV/0!"));
    // LibreOffice stores the column 30 digits of the xlsx's default font wide as a length; the
    // length stays, as 37 characters of this program's default font.
    EXPECT_EQ(sheet.columnWidths(), (std::map<int, double>{{1, 37}}));
    EXPECT_EQ(sheet.rowHeights(), (std::map<int, double>{{1, 30}}));
    EXPECT_EQ(read.notes.formulaWithoutValue, std::nullopt);
}

// Repeats and spans of the largest whole number, one after another: the cells past the grid
// are left out as any others, and the counts never overflow (the sanitizers' build tells).
// Gnumeric gives every cell, the empty ones to the last column included, a style that is its
// document's default cell style: that is no format, and the sheet ends where its values do.
TEST(OdsLoad, CellsInTheDocumentsDefaultStyleHaveNoFormat) {
    TempDir dir;
    const auto csv = dir.write("prices.csv", "Хлеб,шт,25.5\nМолоко,л,60\n");
    const auto ods = ConvertWithGnumeric(csv, dir.file("prices.ods"), "Gnumeric_OpenCalc:odf");
    if (!ods) GTEST_SKIP() << "ssconvert is not installed";
    const auto read = spreadsheet::ReadWorkbookFile(ods->string());
    const sheet::Worksheet& sheet = read.book->sheet(0);
    EXPECT_EQ(sheet.value(1, 1), sheet::CellValue::Text("Хлеб"));
    EXPECT_EQ(sheet.value(2, 3), sheet::CellValue::Double(60));
    EXPECT_TRUE(sheet.format(1, 1).empty());
    EXPECT_TRUE(sheet.format(2, 200).empty());
    EXPECT_EQ(sheet.lastCol(), 3);
    EXPECT_EQ(sheet.lastRow(), 2);
}

TEST(OdsLoad, RepeatsOfTheLargestNumberReadAsRepeatsPastTheGrid) {
    TempDir dir;
    const std::string path = WriteHostileFixture(dir.path(), "o_rep_llmax.ods").string();
    const spreadsheet::ReadWorkbook read =
        spreadsheet::ReadWorkbookFile(path, FormatSettings::Russian());
    const sheet::Worksheet& sheet = read.book->sheet(0);
    EXPECT_EQ(sheet.value(3, 1), CellValue::Text("Bread"));
    EXPECT_EQ(sheet.value(4, 2), CellValue::Double(60));
    EXPECT_EQ(sheet.lastRow(), 4);
    EXPECT_TRUE(read.notes.cutToGrid);
}

// Two hundred thousand runs of a billion blanks each: a cell keeps what it can hold, 32767
// characters, and the rest is read over without being made.
TEST(OdsLoad, BlanksPastWhatACellHoldsAreReadOver) {
    TempDir dir;
    const std::string path = WriteHostileFixture(dir.path(), "o_text_s.ods").string();
    const spreadsheet::ReadWorkbook read =
        spreadsheet::ReadWorkbookFile(path, FormatSettings::Russian());
    const sheet::Worksheet& sheet = read.book->sheet(0);
    EXPECT_EQ(sheet.value(3, 1), CellValue::Text(std::string(32767, ' ')));
    EXPECT_EQ(sheet.value(3, 2), CellValue::Double(1));
}

}  // namespace
