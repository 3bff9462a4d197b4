/*
 * Checks what reading an .xls file back gives, through spreadsheet::ReadWorkbookFile. One test
 * reads the price list as LibreOffice converted it, so the bytes come from another program; the
 * other saves a book with xls::SaveWorkbook and compares the sheet read back with the one still in
 * memory. Both keep references to a sheet reached through the read result, which therefore has to
 * live to the end of the test.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/spreadsheet/PriceListFiles.h"

namespace {

using sheet::CellValue;

// The price list that LibreOffice saves as an Excel 97-2003 file, formula results stored.
TEST(XlsExtras, ReadsFormulaResultsAndFormatsThatLibreOfficeWrote) {
    TempDir dir;
    const auto path = ConvertedPriceList(dir, "xls:MS Excel 97", "prices.xls");
    // Without a converted file there is no path to dereference, so the test ends here.
    if (!path) return;
    const spreadsheet::ReadWorkbook read = spreadsheet::ReadWorkbookFile(path->string());
    const sheet::Worksheet& sheet = read.book->sheet(0);

    EXPECT_EQ(sheet.value(4, 2), CellValue::Double(91));
    // A formula that failed comes back as the text of its error.
    EXPECT_EQ(sheet.value(4, 3), CellValue::Text("#DIV/0!"));
    EXPECT_EQ(sheet.value(4, 4), CellValue::Bool(true));
    EXPECT_EQ(sheet.value(8, 1), CellValue::Date(EncodeDate(2024, 3, 5)));
    EXPECT_EQ(sheet.value(8, 2), CellValue::Date(EncodeDate(2024, 3, 6)));
    EXPECT_EQ(sheet.format(8, 1).numberFormat, "dd\\.mm\\.yyyy");  // as LibreOffice stores it

    ExpectPriceListFormats(sheet);
    EXPECT_EQ(sheet.columnWidths(), (std::map<int, double>{{1, 29.29}}));
    EXPECT_EQ(sheet.rowHeights(), (std::map<int, double>{{1, 30}}));
    EXPECT_EQ(sheet.printTitles(), (sheet::RowSpan{1, 2}));
}

// What our own writer puts, "Open" gives back: widths, merges, formats and dates before March
// 1900.
TEST(XlsExtras, OwnFilesComeBackWithTheirFormats) {
    TempDir dir;
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Прайс");
    sheet.setColumnWidth(1, 40);
    sheet.setColumnWidth(2, 8.43);
    sheet.setRowHeight(2, 30);
    sheet.merge({1, 1, 1, 5});
    sheet.setValue(1, 1, CellValue::Text("Итого"));
    sheet.editFormat(1, 1, [](sheet::CellFormat& f) {
        f.bold = true;
        f.size = 12;
        f.fontName = "Verdana";
        f.hAlign = sheet::AlignCenter;
        f.vAlign = sheet::AlignCenter;
        // This is 0xC0C0C0, a colour of the palette itself: the file keeps palette indexes, so a
        // colour between two entries would come back changed.
        f.fillColor = 12632256;
        f.borders = {1, 1, 1, 1};
    });
    // Excel counts a 29 February 1900 that never was: 15 January is its day 15 and 1 March its day
    // 61, though only 45 days lie between them. The two dates stand on either side of that gap.
    sheet.setValue(3, 1, CellValue::Date(EncodeDate(1900, 1, 15)));
    sheet.setValue(4, 1, CellValue::Date(EncodeDate(1900, 3, 1)));
    const std::string path = dir.file("own.xls").string();
    xls::SaveWorkbook(book, path);

    const spreadsheet::ReadWorkbook read = spreadsheet::ReadWorkbookFile(path);
    const sheet::Worksheet& back = read.book->sheet(0);
    EXPECT_EQ(back.columnWidths(), sheet.columnWidths());
    EXPECT_EQ(back.rowHeights(), sheet.rowHeights());
    EXPECT_EQ(back.merges(), sheet.merges());
    const sheet::CellFormat& format = back.format(1, 1);
    EXPECT_EQ(format.bold, true);
    EXPECT_EQ(format.size, 12);
    EXPECT_EQ(format.fontName, "Verdana");
    EXPECT_EQ(format.hAlign, sheet::AlignCenter);
    EXPECT_EQ(format.vAlign, sheet::AlignCenter);
    EXPECT_EQ(format.fillColor, 12632256);
    EXPECT_EQ(format.borders, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(back.value(3, 1), CellValue::Date(EncodeDate(1900, 1, 15)));
    EXPECT_EQ(back.value(4, 1), CellValue::Date(EncodeDate(1900, 3, 1)));
}

}  // namespace
