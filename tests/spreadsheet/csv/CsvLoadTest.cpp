/*
 * Gives byte strings to the loader of delimited text and compares the cells it makes. Read() loads
 * the bytes and Cells() flattens the first sheet into strings that show position, type and value
 * together, so one comparison covers them. The tests of delimiters and records call FindDelimiter
 * and DelimitedRecords directly, without a workbook.
 */
#include <gtest/gtest.h>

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
            switch (cell.type) {
                case CellValue::Type::Text:
                    // The quotes tell the text '12' from the number 12.000000.
                    value = "'" + cell.text + "'";
                    break;
                case CellValue::Type::Date:
                    value = "date " + DateToStr(cell.number, FormatSettings::Russian());
                    break;
                default:
                    // std::to_string gives six decimals, hence 45.500000 for 45,5.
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
    // The sheet is named after the file, without its directory and extension. The content comes
    // from `bytes`, and the path here serves for that name.
    EXPECT_EQ(book->sheet(0).name(), "Прайс");
    return Cells(*book);
}

TEST(CsvLoad, FindsTheDelimiter) {
    struct Case {
        const char* what;
        const char* text;
        char delimiter;
    };
    // Where both characters split the lines evenly, as in Хлеб;45,5, the semicolon wins and the
    // comma is a decimal one. Delimiters inside quotes do not count, and a text with none gives
    // the semicolon.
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

// A doubled quote stands for one, and a quoted field may hold the delimiter or a line break. What
// follows a closing quote is joined to the field: "x"y gives xy.
TEST(CsvLoad, ReadsQuotesAsRfc4180Has) {
    EXPECT_EQ(
        Read("\"Молоко \"\"Весёлое\"\"\";\"1;5\"\r\n\"две\nстроки\";7\r\nхвост;\"x\"y\n"),
        (std::vector<std::string>{"1,1='Молоко \"Весёлое\"'", "1,2='1;5'", "2,1='две\nстроки'",
                                  "2,2=7.000000", "3,1='хвост'", "3,2='xy'"}));
}

// A blank may group the digits of a number, and a leading apostrophe makes the rest text and is
// itself dropped.
TEST(CsvLoad, ReadsItsFieldsAsTypedTextIs) {
    EXPECT_EQ(Read("1 234,50;05.03.2024;'12;Хлеб\n"),
              (std::vector<std::string>{"1,1=1234.500000", "1,2=date 05.03.2024", "1,3='12'",
                                        "1,4='Хлеб'"}));
}

TEST(CsvLoad, SplitsRecordsForThoseWhoReadThemAsText) {
    // A delimiter before the line end leaves an empty last field, an empty line is a record of one
    // empty field, and the last record needs no line end.
    EXPECT_EQ(csv::DelimitedRecords("a\tb\r\n\"c\td\"\t\r\n\ne", '\t'),
              (std::vector<std::vector<std::string>>{{"a", "b"}, {"c\td", ""}, {""}, {"e"}}));
    EXPECT_TRUE(csv::DelimitedRecords("", '\t').empty());
}

TEST(CsvLoad, ReadsUtf8WithOrWithoutAMarkElseWindows1251) {
    const std::vector<std::string> expected{"1,1='Хлеб'", "1,2=45.500000"};
    EXPECT_EQ(Read("\xEF\xBB\xBFХлеб;45,5\n"), expected);
    EXPECT_EQ(Read("Хлеб;45,5\n"), expected);
    // In Windows-1251 Хлеб begins with the bytes D5 EB. D5 would open a two-byte UTF-8 sequence,
    // which EB cannot continue, so the text is not UTF-8.
    EXPECT_EQ(Read(UnicodeToCp1251(QStringLiteral("Хлеб;45,5\n"))), expected);
}

// A field longer than a cell holds keeps its first 32767 characters, whole, and the fields
// after it are read as ever.
TEST(CsvLoad, AFieldKeepsWhatACellHolds) {
    struct Case {
        const char* what;
        std::string letter;
        bool quoted;
    };
    // The limit counts characters, not bytes: of the four-byte letter 32767 * 4 = 131068 bytes
    // stay. The quoted case also shows that the closing quote is still found after the cut.
    for (const Case& c : {Case{"Latin, unquoted", "x", false}, Case{"Cyrillic, quoted", "ж", true},
                          Case{"four bytes a character", "\xF0\x9F\x8D\x9E", false}}) {
        SCOPED_TRACE(c.what);
        std::string name;
        for (int i = 0; i < 40000; ++i)
            name += c.letter;
        const std::string field = c.quoted ? '"' + name + '"' : name;
        std::string kept;
        for (int i = 0; i < 32767; ++i)
            kept += c.letter;
        EXPECT_EQ(Read(field + ";5\nХлеб;6\n"),
                  (std::vector<std::string>{"1,1='" + kept + "'", "1,2=5.000000", "2,1='Хлеб'",
                                            "2,2=6.000000"}));
    }
}

TEST(CsvLoad, LeavesOutWhatLiesPastTheGrid) {
    std::string text;
    for (int row = 1; row <= 65537; ++row)
        text += "x\n";
    text += std::string(300, ';') + "y\n";
    sheetfiles::LoadNotes notes;
    const auto cells = Read(text, &notes);
    EXPECT_EQ(cells.size(), 65536u);
    EXPECT_TRUE(notes.cutToGrid);
    // The note is set for text that was cut and stays clear for text that fits.
    sheetfiles::LoadNotes small;
    Read("x;y\n", &small);
    EXPECT_FALSE(small.cutToGrid);
}

}  // namespace
