/*
 * Imports price lists through the program's window and compares what the driver prints with the
 * goods or cells expected. The tests build their input in a temporary folder, as bytes written
 * directly or as a workbook made by a Python script and in some cases converted by an outside
 * program. GoodsOf takes a file as far as the goods list; the tests of two-digit years, number
 * formats and print titles turn XLSChB on instead and look at the workbook the import then leaves
 * open. Lines are compared whole and in order, so a message or an error is part of the result.
 */
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "tests/drive/Drive.h"
#include "tests/support/Python.h"
#include "tests/support/Readers.h"

namespace {

using Lines = std::vector<std::string>;

// The goods list that importing `path` from row 2, prices in column B, gives.
Lines GoodsOf(const TempDir& dir, const std::string& path) {
    // Starting at row 2 leaves out the heading. What the import tells the user comes back ahead of
    // the Count line, so a caller expects messages and errors in the same list.
    return RunStarted(dir,
                      "set excelE " + path + "\nset XLSRowE 2\nclick expXLSdxfCB\nshow goods\n");
}

// One price list, in every kind, read as the same goods.
constexpr const char* PriceListScript = R"(
import datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Прайс"
ws.append(["Товар", "Цена"])
ws.append(["Хлеб", 45.5])
ws.append(['=A2&" белый"', "=B2*2"])
ws.append([datetime.datetime(2024, 3, 5, 14, 30), 10])
ws["A4"].number_format = "dd.mm.yyyy hh:mm"
ws.append([datetime.time(9, 5), 1])
ws.append([datetime.date(1900, 1, 15), 2])
ws["A6"].number_format = "dd.mm.yyyy"
ws.append([True, 3])
wb.save("prices.xlsx")
)";

TEST(PriceListDrive, ReadsTheSameGoodsFromEveryKind) {
    TempDir dir;
    if (!RunPython(dir, PriceListScript)) return;
    // Good n comes from sheet row n + 2 and stands at element n + 1 here, after the Count line.
    // Good 1 is the row of formulas: the name from A2 with a word added, and 45.5 * 2 = 91.
    const Lines expected{
        "Count 6",       "0\tХлеб\t45.5",    "1\tХлеб белый\t91", "2\t05.03.2024 14:30:00\t10",
        "3\t9:05:00\t1", "4\t15.01.1900\t2", "5\tTrue\t3"};
    // openpyxl leaves formulas to be computed on opening: LibreOffice stores their results.
    const auto xlsx = ConvertWithLibreOffice(dir.file("prices.xlsx"), dir, "xlsx");
    if (!xlsx) GTEST_SKIP() << "soffice is not installed";
    // The new name keeps prices.xlsx as openpyxl wrote it, with no stored results, which the last
    // check needs.
    EXPECT_EQ(GoodsOf(dir, dir.write("recalculated.xlsx", *xlsx).string()), expected);
    // LibreOffice reads serials before March 1900 a day earlier than the application does, and
    // its .ods keeps the day it read; a boolean it stores as the formula TRUE() of number 1.
    const auto ods = ConvertWithLibreOffice(dir.file("prices.xlsx"), dir, "ods");
    // Element 5 is good 4, the day in January 1900, and element 6 is good 5, the boolean; the
    // other goods must match the .xlsx exactly.
    Lines odsGoods = expected;
    odsGoods[5] = "4\t14.01.1900\t2";
    odsGoods[6] = "5\t1\t3";
    EXPECT_EQ(GoodsOf(dir, dir.write("prices.ods", *ods).string()), odsGoods);

    // Row 3 holds nothing but formulas, so without stored results both its cells read as empty and
    // the list ends there: one good is left although rows 4 to 7 hold values.
    EXPECT_EQ(GoodsOf(dir, dir.file("prices.xlsx").string()),
              (Lines{"message: В книге «prices.xlsx» есть формулы без сохранённых значений "
                     "(первая — A3): они прочитаны как пустые. Откройте и сохраните книгу в "
                     "программе электронных таблиц.",
                     "Count 1", "0\tХлеб\t45.5"}));
}

TEST(PriceListDrive, ReadsDelimitedText) {
    TempDir dir;
    const Lines expected{"Count 3", "0\tХлеб \"Дарницкий\"\t45.5", "1\tМолоко; 1 л\t1234.5",
                         "2\t05.03.2024\t60"};
    // Doubled quotes inside a quoted field stand for one, the semicolon in the second name must
    // not split it, and 1 234,50 with its grouped thousands and decimal comma must give 1234.5.
    const std::string semicolons =
        "Товар;Цена\r\n\"Хлеб \"\"Дарницкий\"\"\";45,50\r\n\"Молоко; 1 л\";1 234,50\r\n"
        "05.03.2024;60\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The goods stay the same while the encoding or the separator changes. With commas as
    // separators the prices need quotes, or 45,50 would split into two fields.
    const Case cases[] = {
        {"semicolons.csv", semicolons},
        {"bom.csv", "\xEF\xBB\xBF" + semicolons},
        {"cp1251.txt", UnicodeToCp1251(QString::fromStdString(semicolons))},
        {"commas.csv",
         "Товар,Цена\n\"Хлеб \"\"Дарницкий\"\"\",\"45,50\"\n\"Молоко; 1 л\",\"1 234,50\"\n"
         "05.03.2024,60\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GoodsOf(dir, dir.write(c.name, c.bytes).string()), expected);
    }
}

// A price list that a program exported as a web page under an .xls name reads as its table;
// an XML spreadsheet of 2003 is refused with the reason.
TEST(PriceListDrive, ReadsAWebPageSavedAsXls) {
    TempDir dir;
    if (!RunPython(dir, R"(
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(["Товар", "Цена"])
ws.append(["Хлеб", 45.5])
ws.append(["Молоко", 1234.5])
wb.save("prices.xlsx")
)")) {
        return;
    }
    // The page gets an .xls name, so the extension cannot tell the import what the file holds.
    const auto page =
        ConvertWithGnumeric(dir.file("prices.xlsx"), dir.file("page.xls"), "Gnumeric_html:html40");
    if (!page) GTEST_SKIP() << "ssconvert is not installed";
    EXPECT_EQ(GoodsOf(dir, page->string()),
              (Lines{"Count 2", "0\tХлеб\t45.5", "1\tМолоко\t1234.5"}));

    const std::string xml =
        dir.write("book.xls",
                  "<?xml version=\"1.0\"?>\n<Workbook "
                  "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"></Workbook>\n")
            .string();
    // The refused file adds no goods, hence Count 0 after the error.
    EXPECT_EQ(GoodsOf(dir, xml), (Lines{"error: Не удалось открыть файл «" + xml +
                                            "»: таблицы XML 2003 не поддерживаются.",
                                        "Count 0"}));
}

TEST(PriceListDrive, ReadsTwoDigitYearsOfDelimitedTextFrom1950To2049) {
    TempDir dir;
    struct Case {
        const char* locale;
        const char* bytes;
    };
    // Both files name 1 March 2026, each in its locale's order of day and month and with its own
    // field separator.
    const Case cases[] = {
        {"en_US", "T,\nN,P\n3/1/26,4\n"},
        {"de_DE", "T;\nN;P\n01.03.26;4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::string path = dir.write("prices.csv", c.bytes).string();
        // The locale is set before start so that the program comes up under it.
        const DriveResult run =
            Drive("locale " + std::string(c.locale) + "\nstart\nset excelE " + path +
                  "\ncheck XLSChB on\nclick expXLSdxfCB\nshow workbook\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Serial 46082 is 1 March 2026: 1 January is 46023, plus 31 and 28 days. Reading the year
        // as 1926 would give 9557. The empty field after T gives no line for cell 1 2.
        EXPECT_EQ(run.lines(), (Lines{"application 1 visible=1 alerts=1 workbooks=1",
                                      "workbook 1 file=" + path + " changed=0", "sheet 1 prices",
                                      "cell 1 1 text T", "cell 2 1 text N", "cell 2 2 text P",
                                      "cell 3 1 date 46082", "cell 3 2 double 4"}));
    }
}

TEST(PriceListDrive, ShowsNumberFormatsAndPrintTitles) {
    TempDir dir;
    if (!RunPython(dir, R"(
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Прайс"
ws.append(["Товар", "Цена"])
ws.append(["Хлеб", 45.5])
ws["B2"].number_format = "0.00"
ws.print_title_rows = "1:1"
wb.save("formats.xlsx")
)")) {
        return;
    }
    const Lines lines =
        RunStarted(dir, "set excelE " + dir.file("formats.xlsx").string() +
                            "\nset XLSRowE 2\ncheck XLSChB on\nclick expXLSdxfCB\nshow workbook\n");
    // The script formats B2 alone, so a single format line is expected; a further one would fail
    // the comparison.
    EXPECT_EQ(lines,
              (Lines{"application 1 visible=1 alerts=1 workbooks=1",
                     "workbook 1 file=" + dir.file("formats.xlsx").string() + " changed=0",
                     "sheet 1 Прайс", "titles 1:1", "cell 1 1 text Товар", "cell 1 2 text Цена",
                     "cell 2 1 text Хлеб", "cell 2 2 double 45.5", "format 2 2 numfmt=0.00"}));
}

TEST(PriceListDrive, BrowseOffersEveryKindFirst) {
    TempDir dir;
    // The script gives no file to choose, so the driver reports the dialog as unanswered along
    // with its filter. The filter pairs a description with its patterns, and the pair covering all
    // four kinds must come first.
    EXPECT_EQ(RunStarted(dir, "click excelReviewB\n"),
              (Lines{"unanswered: file Таблицы (*.xls;*.xlsx;*.ods;*.csv)|*.xls;*.xlsx;*.ods;"
                     "*.csv|Excel files (*.xls)|*.xls"}));
}

}  // namespace
