/*
 * Tests the loading of delimited text into a workbook, step by step and as a whole. The first
 * cases look at finding the delimiter and at turning a field into a number, date or text by the
 * user's format settings. The later ones load whole byte strings through Read, which flattens the
 * first sheet to "row,col=value" strings, and cover quoting, encodings and the grid's limits.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "spreadsheet/csv/CsvLoad.h"

namespace {

using sheet::CellValue;

// The cells of the first sheet, row by row, as "row,col=value".
std::vector<std::string> Cells(const sheet::Workbook& book) {
    std::vector<std::string> cells;
    book.sheet(0).forEachCell(
        [&](int row, int col, const CellValue& cell, const sheet::CellFormat&) {
            std::string value;
            // The type is made visible, so a number read as text cannot pass unnoticed: text
            // stands in quotes, dates start with "date", and numbers get six decimals, as in
            // "45.500000".
            switch (cell.type) {
                case CellValue::Type::Text:
                    value = "'" + cell.text + "'";
                    break;
                case CellValue::Type::Date:
                    value = "date " + DateToStr(cell.number, FormatSettings::Russian());
                    break;
                default:
                    value = std::to_string(cell.number);
                    break;
            }
            cells.push_back(std::to_string(row) + "," + std::to_string(col) + "=" + value);
        });
    return cells;
}

std::vector<std::string> Read(const std::string& bytes, sheetfiles::LoadNotes* notes = nullptr) {
    sheetfiles::LoadNotes own;
    const auto book = csv::LoadDelimitedText(bytes, "/tmp/Прайс.csv", FormatSettings::Russian(),
                                             notes ? *notes : own);
    // The sheet is named after the file, without folder and extension.
    EXPECT_EQ(book->sheet(0).name(), "Прайс");
    return Cells(*book);
}

TEST(CsvLoad, FindsTheDelimiter) {
    struct Case {
        const char* what;
        const char* text;
        char delimiter;
    };
    // The hard cases are those where commas occur as often as semicolons: in "Хлеб;45,5" and
    // "Молоко;60,1" each occurs once per line, and the semicolon wins. Delimiters inside quotes do
    // not count, and text with no delimiter at all gives a semicolon.
    const Case cases[] = {
        {"semicolons", "Хлеб;45\nМолоко;60\n", ';'},
        {"commas", "Хлеб,45.5\nМолоко,60\n", ','},
        {"tabs", "Хлеб\t45,5\nМолоко\t60\n", '\t'},
        {"semicolons with decimal commas on some lines", "Хлеб;45,5\nМолоко;60\nСоль;12,25\n", ';'},
        {"semicolons with decimal commas on every line", "Хлеб;45,5\nМолоко;60,1\n", ';'},
        {"commas inside quotes", "\"Хлеб, белый\";45\n\"Соль, йод.\";12\n", ';'},
        {"quoted decimal commas", "Хлеб,\"45,5\"\nМолоко,\"60,1\"\n", ','},
        {"one column", "Хлеб\nМолоко\n", ';'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(csv::FindDelimiter(c.text), c.delimiter);
    }
}

TEST(CsvLoad, TypesItsFields) {
    const FormatSettings russian = FormatSettings::Russian();
    struct Case {
        const char* field;
        CellValue value;
    };
    // Numbers follow the Russian format: a decimal comma, and spaces or no-break spaces between
    // groups of three digits. So "1 234,50" is 1234.5, but "12 34" and "45.50" stay text. Spaces
    // around a number are ignored, while text keeps its own. A date that does not exist, such as
    // 31 February, stays text as well.
    const Case cases[] = {
        {"45", CellValue::Double(45)},
        {"45,50", CellValue::Double(45.5)},
        {" -3,5 ", CellValue::Double(-3.5)},
        {"1 234,50", CellValue::Double(1234.5)},
        {"1\xC2\xA0"
         "234\xC2\xA0"
         "567",
         CellValue::Double(1234567)},
        {"12 34", CellValue::Text("12 34")},
        {"1 2345", CellValue::Text("1 2345")},
        {"45.50", CellValue::Text("45.50")},
        {"05.03.2024", CellValue::Date(EncodeDate(2024, 3, 5))},
        {"31.02.2024", CellValue::Text("31.02.2024")},
        {" Хлеб ", CellValue::Text(" Хлеб ")},
        {"", CellValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(csv::FieldValue(c.field, russian), c.value);
    }
}

TEST(CsvLoad, ReadsDatesInTheLocalesShortFormatTwoDigitYearsFrom1950To2049) {
    struct Case {
        const char* locale;
        const char* field;
        CellValue value;
    };
    // Two-digit years fall into 1950 to 2049: "49" is 2049 and "50" is 1950, while four digits are
    // taken as written. The Russian short format has a four-digit year, so "01.03.26" is no date
    // there although the German one accepts it.
    const Case cases[] = {
        {"en_US", "3/1/26", CellValue::Date(EncodeDate(2026, 3, 1))},
        {"en_US", "3/1/49", CellValue::Date(EncodeDate(2049, 3, 1))},
        {"en_US", "3/1/50", CellValue::Date(EncodeDate(1950, 3, 1))},
        {"en_US", "3/1/1926", CellValue::Date(EncodeDate(1926, 3, 1))},
        {"en_US", "3/1/2126", CellValue::Date(EncodeDate(2126, 3, 1))},
        {"en_US", "2/29/25", CellValue::Text("2/29/25")},
        {"en_US", "3/1", CellValue::Text("3/1")},
        {"de_DE", "01.03.26", CellValue::Date(EncodeDate(2026, 3, 1))},
        {"de_DE", "01.03.1926", CellValue::Date(EncodeDate(1926, 3, 1))},
        {"de_DE", "01.03.26x", CellValue::Text("01.03.26x")},
        {"ru_RU", "01.03.1926", CellValue::Date(EncodeDate(1926, 3, 1))},
        {"ru_RU", "01.03.2026", CellValue::Date(EncodeDate(2026, 3, 1))},
        {"ru_RU", "01.03.26", CellValue::Text("01.03.26")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.field);
        EXPECT_EQ(csv::FieldValue(c.field, FormatSettings::FromLocale(QLocale(c.locale))), c.value);
    }
}

TEST(CsvLoad, ReadsQuotesAsRfc4180Has) {
    // A doubled quote stands for one, and a delimiter or line break inside quotes belongs to the
    // field. Text after a closing quote is joined on, so "x"y gives xy. Rows may end in CRLF or
    // LF, even within one file.
    EXPECT_EQ(
        Read("\"Молоко \"\"Весёлое\"\"\";\"1;5\"\r\n\"две\nстроки\";7\r\nхвост;\"x\"y\n"),
        (std::vector<std::string>{"1,1='Молоко \"Весёлое\"'", "1,2='1;5'", "2,1='две\nстроки'",
                                  "2,2=7.000000", "3,1='хвост'", "3,2='xy'"}));
}

TEST(CsvLoad, ReadsUtf8WithOrWithoutAMarkElseWindows1251) {
    const std::vector<std::string> expected{"1,1='Хлеб'", "1,2=45.500000"};
    // The mark must not stay in the first cell, where it would be an invisible character before
    // "Хлеб".
    EXPECT_EQ(Read("\xEF\xBB\xBFХлеб;45,5\n"), expected);
    EXPECT_EQ(Read("Хлеб;45,5\n"), expected);
    // These Cyrillic bytes do not form valid UTF-8, which is what sends the loader to
    // Windows-1251.
    EXPECT_EQ(Read(UnicodeToCp1251(QStringLiteral("Хлеб;45,5\n"))), expected);
}

TEST(CsvLoad, LeavesOutWhatLiesPastTheGrid) {
    std::string text;
    // One row more than the 65536 the grid holds. The "y" after it lies in row 65538 at column
    // 301, so it must go too.
    for (int row = 1; row <= 65537; ++row)
        text += "x\n";
    text += std::string(300, ';') + "y\n";
    sheetfiles::LoadNotes notes;
    const auto cells = Read(text, &notes);
    EXPECT_EQ(cells.size(), 65536u);
    EXPECT_TRUE(notes.cutToGrid);
    // A small table must leave the flag unset, or the user would be told of a loss that did not
    // happen.
    sheetfiles::LoadNotes small;
    Read("x;y\n", &small);
    EXPECT_FALSE(small.cutToGrid);
}

}  // namespace
