/*
 * Checks that .xlsx files from different writers load into the workbook model: openpyxl, a
 * converted price list, libxlsxwriter and the component's own WriteXlsx. Each test makes a file in
 * a temporary folder, loads it through notesOf and compares values, formats, sizes and print
 * titles. notesOf also returns the loader's notes, which tell of things such as formulas stored
 * without a result. The price list tests return early, with no checks made, when their file cannot
 * be produced.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "spreadsheet/xlsx/XlsxSave.h"
#include "tests/spreadsheet/PriceList.h"
#include "tests/spreadsheet/PriceListFiles.h"
#include "tests/support/Python.h"

namespace {

using sheet::CellValue;

// Puts the loaded workbook into book, replacing what it held, and returns the notes. References to
// its sheets may be taken only after the call.
sheetfiles::LoadNotes notesOf(const std::string& path, std::unique_ptr<sheet::Workbook>& book) {
    spreadsheet::ReadWorkbook read = spreadsheet::ReadWorkbookFile(path, FormatSettings::Russian());
    book = std::move(read.book);
    return read.notes;
}

TEST(XlsxLoad, ReadsWhatOpenpyxlWrote) {
    TempDir dir;
    if (!RunPython(dir, PriceListScript)) return;
    std::unique_ptr<sheet::Workbook> book;
    const sheetfiles::LoadNotes notes = notesOf(dir.file("prices.xlsx").string(), book);
    ASSERT_EQ(book->sheetCount(), 2);
    const sheet::Worksheet& sheet = book->sheet(0);
    EXPECT_EQ(sheet.name(), "Прайс");
    EXPECT_EQ(book->sheet(1).name(), "Второй");

    EXPECT_EQ(sheet.value(1, 1), CellValue::Text("Прайс-лист"));
    EXPECT_EQ(sheet.value(3, 2), CellValue::Double(45.5));
    // openpyxl writes a formula without computing it, so the cell loads empty and the notes give
    // its address, A4.
    EXPECT_EQ(sheet.value(4, 1), CellValue()) << "a formula without its result";
    EXPECT_EQ(sheet.value(4, 2), CellValue());
    EXPECT_EQ(sheet.value(5, 1).type, CellValue::Type::Date);
    // Times are fractions of a day, which rarely come out exact in binary; 1e-9 of a day is less
    // than a tenth of a millisecond.
    EXPECT_NEAR(sheet.value(5, 1).number, EncodeDateTime(2024, 3, 5, 14, 30, 0, 0), 1e-9);
    EXPECT_EQ(sheet.value(5, 2), CellValue::Bool(true));
    // A time with no date is just the fraction, about 0.378 for 9:05, and still counts as a date
    // by type.
    EXPECT_NEAR(sheet.value(6, 1).number, EncodeTime(9, 5, 0, 0), 1e-9);
    EXPECT_EQ(sheet.value(6, 1).type, CellValue::Type::Date);
    EXPECT_EQ(sheet.value(6, 2), CellValue::Text("#DIV/0!"));
    EXPECT_EQ(sheet.value(7, 1), CellValue::Date(EncodeDate(1900, 1, 15)));

    ExpectPriceListFormats(sheet);
    EXPECT_EQ(sheet.format(7, 1).numberFormat, "dd.mm.yyyy");
    // At 7 pixels to a character and 5 of padding, (30 * 7 - 5) / 7 = 29.29.
    EXPECT_EQ(sheet.columnWidths().at(1), 29.29);  // 30 with the cell's padding
    EXPECT_EQ(sheet.rowHeights().at(1), 30);
    EXPECT_EQ(sheet.printTitles(), (sheet::RowSpan{1, 2}));
    EXPECT_EQ(book->sheet(1).printTitles(), std::nullopt);

    EXPECT_EQ(book->sheet(1).value(2, 2), CellValue::Text("рядом"));
    EXPECT_EQ(notes.formulaWithoutValue, "A4");
    EXPECT_TRUE(notes.cutToGrid);
}

TEST(XlsxLoad, ReadsTheStoredResultsOfFormulas) {
    TempDir dir;
    const auto path = ConvertedPriceList(dir, "xlsx", "recalculated.xlsx");
    if (!path) return;
    std::unique_ptr<sheet::Workbook> book;
    const sheetfiles::LoadNotes notes = notesOf(path->string(), book);
    const sheet::Worksheet& sheet = book->sheet(0);
    // The same A4 that loads empty from openpyxl's file has its text here, since this file stores
    // the results.
    EXPECT_EQ(sheet.value(4, 1), CellValue::Text("Хлеб белый"));
    EXPECT_EQ(sheet.value(4, 2), CellValue::Double(91));
    // An error result arrives as its text, there being no separate error value in these checks.
    EXPECT_EQ(sheet.value(4, 3), CellValue::Text("#DIV/0!"));
    EXPECT_EQ(sheet.value(4, 4), CellValue::Bool(true));
    EXPECT_EQ(sheet.value(7, 1), CellValue::Date(EncodeDate(1900, 1, 15)));
    EXPECT_EQ(sheet.value(8, 2), CellValue::Date(EncodeDate(2024, 3, 6)));
    EXPECT_EQ(sheet.merges(), (std::vector<sheet::CellRange>{{1, 1, 1, 3}}));
    EXPECT_EQ(sheet.format(1, 1).bold, true);
    // Each formula has its result this time, so there is no address to report.
    EXPECT_EQ(notes.formulaWithoutValue, std::nullopt);
}

TEST(XlsxLoad, ReadsWhatLibxlsxwriterWrote) {
    TempDir dir;
    const std::string path = dir.file("written.xlsx").string();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // its cells hold inline strings
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Цены");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    worksheet_set_column(worksheet, 0, 0, 20, nullptr);
    // 8.5 characters are 59.5 pixels, rounded to 60, and 60 / 7 gives the 8.57 expected below.
    worksheet_set_column(worksheet, 1, 2, 8.5, nullptr);
    worksheet_set_row(worksheet, 0, 30, nullptr);
    // libxlsxwriter counts rows and columns from 0. With constant_memory it writes a row out once
    // a later one begins, so the cells have to be put in row order.
    worksheet_write_string(worksheet, 0, 0, "Хлеб", bold);
    worksheet_write_number(worksheet, 0, 1, 45.5, nullptr);
    // The result, 91, is passed in by hand; the library computes nothing, and the loader must
    // return this stored number.
    worksheet_write_formula_num(worksheet, 0, 2, "=B1*2", nullptr, 91);
    worksheet_write_boolean(worksheet, 1, 0, 0, nullptr);
    worksheet_repeat_rows(worksheet, 0, 0);
    // Closing writes the file and frees the workbook with its sheets and formats, so it must come
    // before loading, and none of these pointers may be used afterwards.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    std::unique_ptr<sheet::Workbook> book;
    notesOf(path, book);
    const sheet::Worksheet& sheet = book->sheet(0);
    EXPECT_EQ(sheet.name(), "Цены");
    EXPECT_EQ(sheet.value(1, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(sheet.format(1, 1).bold, true);
    EXPECT_EQ(sheet.value(1, 3), CellValue::Double(91));
    EXPECT_EQ(sheet.value(2, 1), CellValue::Bool(false));
    // A width comes back in whole pixels of the widest digit, as the application shows it.
    EXPECT_EQ(sheet.columnWidths(), (std::map<int, double>{{1, 20}, {2, 8.57}, {3, 8.57}}));
    EXPECT_EQ(sheet.rowHeights(), (std::map<int, double>{{1, 30}}));
    EXPECT_EQ(sheet.printTitles(), (sheet::RowSpan{1, 1}));
}

// Texts of tens of kilobytes, characters of one to four bytes and escaped ones among them, come
// back whole as inline and as shared strings: the parts are parsed a few kilobytes at a time,
// and these texts cross those pieces' bounds at every offset within a character.
TEST(XlsxLoad, LongTextsComeBackWholeCharacterByCharacter) {
    std::vector<std::string> texts;
    for (int row = 0; row < 12; ++row) {
        // Zero to three leading letters shift all that follows by as many bytes. The repeated
        // piece is 15 bytes long, so the texts grow from 22500 to 38508 bytes, yet stay under the
        // 32767 characters a cell may hold.
        std::string text(std::size_t(row % 4), 'a');
        for (int i = 0; i < 1500 + 97 * row; ++i)
            text += "Ж€a𝄞 &<>\"";
        texts.push_back(text);
    }
    for (const bool inlineStrings : {true, false}) {
        SCOPED_TRACE(inlineStrings ? "inline strings" : "shared strings");
        TempDir dir;
        const std::string path = dir.file("long.xlsx").string();
        lxw_workbook_options options{};
        options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Тексты");
        for (std::size_t row = 0; row < texts.size(); ++row) {
            // The library returns an error for a text it will not take; without the check that
            // would surface later as a puzzling mismatch on loading.
            ASSERT_EQ(
                worksheet_write_string(worksheet, lxw_row_t(row), 0, texts[row].c_str(), nullptr),
                LXW_NO_ERROR);
        }
        ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

        std::unique_ptr<sheet::Workbook> book;
        notesOf(path, book);
        for (std::size_t row = 0; row < texts.size(); ++row) {
            EXPECT_EQ(book->sheet(0).value(int(row) + 1, 1), CellValue::Text(texts[row])) << row;
        }
    }
}

// Every real date comes back from a saved .xlsx as it was put, those before March 1900 too.
TEST(XlsxLoad, DatesComeBackFromASavedWorkbook) {
    TempDir dir;
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Даты");
    // Excel's calendar has a 29 February 1900 that never was: 28 February has the serial 59 and 1
    // March 61. Dates on both sides of the gap show that the shift is applied, and undone, only
    // where it belongs.
    const double dates[] = {EncodeDate(1900, 1, 1), EncodeDate(1900, 1, 15),
                            EncodeDate(1900, 2, 28), EncodeDate(1900, 3, 1),
                            EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)};
    // No number format is set on the cells, so the writer itself has to mark them as dates for the
    // type to survive.
    for (int row = 1; row <= 5; ++row)
        sheet.setValue(row, 1, CellValue::Date(dates[row - 1]));
    const std::string path = dir.file("dates.xlsx").string();
    xlsx::WriteXlsx(book, path, FormatSettings::Russian());
    std::unique_ptr<sheet::Workbook> read;
    notesOf(path, read);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(read->sheet(0).value(row, 1).type, CellValue::Type::Date) << row;
        EXPECT_NEAR(read->sheet(0).value(row, 1).number, dates[row - 1], 1e-9) << row;
    }
}

}  // namespace
