/*
 * Checks the xlsx, csv, ods and xls writers by reading their files with other programs. A test
 * fills a workbook, writes it to a temporary directory and runs a Python script that dumps the
 * file as JSON; Json() turns parts of the dump into strings to compare with literals. Many tests
 * use the sample book, whose layout fixes the cell addresses and amounts expected here. A file has
 * to be closed before a script reads it.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

#include "platform/DateTime.h"
#include "spreadsheet/csv/CsvSave.h"
#include "spreadsheet/ods/OdsSave.h"
#include "spreadsheet/xls/XlsFile.h"
#include "spreadsheet/xlsx/XlsxSave.h"
#include "tests/spreadsheet/SampleBook.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Readers.h"
#include "tests/support/TempDir.h"

namespace {

// A decimal comma and day-first dates: the source of texts such as 12,5 and 01.01.2026 below.
const FormatSettings Russian{',', "dd.MM.yyyy"};

// Gives a JSON value as text for comparison. A string on its own comes back without quotes, but
// strings inside an array keep them, as in ["text","Январь"]. A missing key and a JSON null both
// give null, so an expected "null" means that the dump names no value.
std::string Json(const QJsonValue& value) {
    if (value.isString()) return value.toString().toStdString();
    // QString::number writes up to six significant digits and no needless zeros: 19.5 stays 19.5
    // and 30.0 becomes 30.
    if (value.isDouble()) return QString::number(value.toDouble()).toStdString();
    if (value.isBool()) return value.toBool() ? "true" : "false";
    if (value.isNull() || value.isUndefined()) return "null";
    // A QJsonDocument holds an array or an object, which is why single values are dealt with
    // above. The compact form has no blanks, and objects list their keys in sorted order, so the
    // literals can be exact.
    return QJsonDocument(value.isArray() ? QJsonDocument(value.toArray())
                                         : QJsonDocument(value.toObject()))
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

TEST(XlsxWriterTest, OpenpyxlReadsTheValuesAndFormats) {
    TempDir dir;
    const auto book = NotebookLikeBook(2, 2);
    const auto path = dir.file("book.xlsx");
    xlsx::WriteXlsx(*book, path.string(), Russian);
    const QJsonObject read = ReadWithPython("openpyxl_dump.py", path);
    const QJsonArray sheets = read["sheets"].toArray();
    // Asserted because both sheets are indexed next.
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject first = sheets[0].toObject(), last = sheets[1].toObject();
    EXPECT_EQ(Json(first["name"]), "Январь");
    EXPECT_EQ(Json(last["name"]), "Февраль");
    for (const QJsonObject& sheet : {first, last}) {
        EXPECT_EQ(Json(sheet["merged"]), R"(["A1:E1"])");
        EXPECT_EQ(Json(sheet["titles"]), "$1:$2");
        EXPECT_EQ(Json(sheet["paper"]), "9");
        // One page wide (1 is the width's default, so not stored), any number of pages high.
        EXPECT_EQ(Json(sheet["fit"]), "[true,null,0]");
        EXPECT_EQ(Json(sheet["footer"]), "Страница &P из &N");
        // Rows whose height was never set have the default font's, the sheet's default height.
        EXPECT_EQ(Json(sheet["default_height"]), "12.75");
        const QJsonObject heights = sheet["heights"].toObject();
        EXPECT_EQ(heights["1"].toDouble(), 30);
        // The dump may or may not list the rows without a height of their own; those it lists must
        // have the default.
        for (auto row = heights.begin(); row != heights.end(); ++row) {
            if (row.key() != "1") {
                EXPECT_EQ(row.value().toDouble(), 12.75) << row.key().toStdString();
            }
        }
    }
    const QJsonObject widths = first["widths"].toObject();
    // openpyxl gives the width as stored, with libxlsxwriter's padding of the character units.
    for (const auto& [column, width] : std::vector<std::pair<const char*, double>>{
             {"A", 20}, {"B", 50}, {"C", 7}, {"D", 8}, {"E", 12}}) {
        // The tolerance takes in the padding and is still less than the one character between
        // columns C and D.
        EXPECT_NEAR(widths[column].toDouble(), width, 0.75) << column;
    }

    const QJsonObject cells = first["cells"].toObject();
    struct Expected {
        // Apart from the address, the fields hold what Json() makes of the dump, "null" where no
        // value is given.
        const char* cell;
        std::string value, font, fill, halign, valign, borders, format;
    };
    const std::vector<Expected> expected = {
        {"A1", R"(["text","Январь"])", R"(["Arial",12,true])", "null", "center", "center",
         "[null,null,null,null]", "General"},
        {"C2", R"(["text","Кол-во"])", R"(["Arial",10,false])", "FFC0C0C0", "center", "null",
         "[null,null,null,null]", "General"},
        {"A3", R"(["date","2026-01-01T00:00:00"])", R"(["Arial",10,false])", "null", "null", "null",
         "[null,null,null,null]", "DD.MM.YYYY"},
        {"B3", R"(["text","Товар №1 «Пример» 0"])", R"(["Arial",10,false])", "null", "null", "null",
         "[null,null,null,null]", "General"},
        {"C3", R"(["number",1])", R"(["Arial",10,false])", "null", "null", "null",
         "[null,null,null,null]", "General"},
        {"D4", R"(["number",19.5])", R"(["Arial",10,false])", "null", "null", "null",
         "[null,null,null,null]", "General"},
    };
    for (const Expected& e : expected) {
        // Names the cell in the message of a failed check, as the seven checks are the same for
        // every cell.
        SCOPED_TRACE(e.cell);
        const QJsonObject cell = cells[e.cell].toObject();
        EXPECT_EQ(Json(cell["value"]), e.value);
        EXPECT_EQ(Json(cell["font"]), e.font);
        EXPECT_EQ(Json(cell["fill"]), e.fill);
        EXPECT_EQ(Json(cell["halign"]), e.halign);
        EXPECT_EQ(Json(cell["valign"]), e.valign);
        EXPECT_EQ(Json(cell["borders"]), e.borders);
        EXPECT_EQ(Json(cell["format"]), e.format);
    }
    const QJsonObject heading = last["cells"].toObject()["B2"].toObject();
    EXPECT_EQ(Json(heading["font"]), R"(["Verdana",8,false])");
    EXPECT_EQ(Json(heading["borders"]), R"(["thin","thin","thin","thin"])");
    // Two days end at row 10, the month total takes row 11 and the period total row 12, which the
    // last sheet alone has.
    const QJsonObject total = last["cells"].toObject()["B12"].toObject();
    EXPECT_EQ(Json(total["value"]), R"(["text","Итого за период:"])");
    EXPECT_EQ(Json(total["font"]), R"(["Arial",10,true])");
}

// A notebook of two days whose dates carry the time of day the period dialog's pickers give
// them, 14:09:30; the second day's cell has a format that shows a time.
std::unique_ptr<sheet::Workbook> TimedNotebook() {
    auto book = NotebookLikeBook(1, 2);
    // 14:09:30 is 50970 of a day's 86400 seconds, a fraction of about 0.58993.
    SetTimeOfDates(*book, EncodeTime(14, 9, 30, 0));
    // The first day fills rows 3 to 6, so the second day's date is in A7.
    book->sheet(0).editFormat(
        7, 1, [](sheet::CellFormat& format) { format.numberFormat = "DD.MM.YYYY hh:mm"; });
    return book;
}

// The cell's format decides whether the time is written at all, not how: hh:mm has no seconds, yet
// the text is 14:09:30.
TEST(CsvWriterTest, DatesShowTheDayAloneUnlessTheirFormatShowsATime) {
    TempDir dir;
    const auto book = TimedNotebook();
    const auto path = dir.write("sheet.csv", csv::CsvText(book->sheet(0), Russian));
    const QJsonArray rows = ReadWithPython("csv_dump.py", path)["rows"].toArray();
    // Two rows of title and headings, two days of four rows, the month total and the period total.
    // The array counts from 0, so rows[2] is sheet row 3 and rows[6] is row 7.
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[2].toArray(),
              QJsonArray({"01.01.2026", "Товар №1 «Пример» 0", "1", "12,5", "12,5"}));
    EXPECT_EQ(rows[6].toArray()[0].toString(), "02.01.2026 14:09:30");
}

// Both cells must keep the full time in date-value, while the visible text shows it just where the
// format has a time.
TEST(OdsWriterTest, DatesKeepTheirTimeAndShowAsTheWindowShowsThem) {
    TempDir dir;
    const auto book = TimedNotebook();
    const auto path = dir.file("book.ods");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    ods::WriteOds(*book, file, path.string(), Russian);
    // WriteOds leaves the file open for its caller to close. Closing flushes what is still
    // buffered, so it comes before the reading, and a failed last write shows up here.
    ASSERT_EQ(std::fclose(file), 0);
    const QJsonObject cells =
        ReadWithPython("odf_dump.py", path)["sheets"].toArray()[0].toObject()["cells"].toObject();
    // The dump's keys are "row,column", both counted from 1, so 7,1 is the cell that xlsx calls
    // A7.
    const QJsonObject first = cells["3,1"].toObject(), second = cells["7,1"].toObject();
    EXPECT_EQ(Json(first["date-value"]), "2026-01-01T14:09:30.000");
    EXPECT_EQ(Json(first["text"]), "01.01.2026");
    EXPECT_EQ(Json(second["date-value"]), "2026-01-02T14:09:30.000");
    EXPECT_EQ(Json(second["text"]), "02.01.2026 14:09:30");
}

// The time is part of the stored number. It has to come back from A3 as well, although that cell's
// format shows the day alone.
TEST(XlsxWriterTest, DatesKeepTheirTime) {
    TempDir dir;
    const auto book = TimedNotebook();
    const auto xlsx = dir.file("book.xlsx");
    xlsx::WriteXlsx(*book, xlsx.string(), Russian);
    const QJsonObject cells = ReadWithPython("openpyxl_dump.py", xlsx)["sheets"]
                                  .toArray()[0]
                                  .toObject()["cells"]
                                  .toObject();
    EXPECT_EQ(Json(cells["A3"].toObject()["value"]), R"(["date","2026-01-01T14:09:30"])");
    EXPECT_EQ(Json(cells["A7"].toObject()["value"]), R"(["date","2026-01-02T14:09:30"])");
}

// The same book as in the openpyxl test, read through odfpy: OpenDocument stores a cell's typed
// value and its visible text side by side, so both are checked.
TEST(OdsWriterTest, OdfpyReadsTheValuesAndFormats) {
    TempDir dir;
    const auto book = NotebookLikeBook(2, 2);
    const auto path = dir.file("book.ods");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    ods::WriteOds(*book, file, path.string(), Russian);
    ASSERT_EQ(std::fclose(file), 0);
    const QJsonObject read = ReadWithPython("odf_dump.py", path);
    // The first member is the stored mimetype.
    EXPECT_EQ(Json(read["mimetype"]),
              R"(["mimetype",0,"application/vnd.oasis.opendocument.spreadsheet"])");
    const QJsonArray sheets = read["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject first = sheets[0].toObject(), last = sheets[1].toObject();
    EXPECT_EQ(Json(first["name"]), "Январь");
    EXPECT_EQ(Json(first["titles"]), "[1,2]");
    // Widths as the page prints them: characters of the default font's digit, with padding.
    EXPECT_EQ(Json(first["widths"]), R"(["115.20pt","282.05pt","42.90pt","48.46pt","70.71pt"])");
    // A height that was set is listed here and a fitted one under "fitted"; row 1 must appear in
    // the first list and not in the second.
    EXPECT_EQ(Json(first["heights"]), R"({"1":"30.00pt"})");
    // Every other row at the height its fonts need, which other programs then print it at.
    const QJsonObject fitted = first["fitted"].toObject();
    EXPECT_FALSE(fitted.contains("1"));
    // The first sheet ends with its month total in row 11.
    for (int row = 2; row <= 11; ++row)
        EXPECT_EQ(Json(fitted[QString::number(row)]), "12.75pt") << row;

    const QJsonObject cells = first["cells"].toObject();
    const QJsonObject title = cells["1,1"].toObject();
    EXPECT_EQ(Json(title["text"]), "Январь");
    // Spans are rows first, then columns. B1, under the merge, is written as a covered cell.
    EXPECT_EQ(Json(title["spans"]), "[1,5]");
    EXPECT_EQ(Json(title["style"].toObject()["font-weight"]), "bold");
    EXPECT_EQ(Json(title["style"].toObject()["font-size"]), "12.00pt");
    EXPECT_EQ(Json(title["style"].toObject()["text-align"]), "center");
    EXPECT_EQ(Json(title["style"].toObject()["vertical-align"]), "middle");
    EXPECT_EQ(Json(cells["1,2"].toObject()["covered"]), "true");
    EXPECT_EQ(Json(cells["2,4"].toObject()["style"].toObject()["background-color"]), "#c0c0c0");

    const QJsonObject date = cells["3,1"].toObject();
    EXPECT_EQ(Json(date["type"]), "date");
    // A date at midnight is written as the bare day, without a time part.
    EXPECT_EQ(Json(date["date-value"]), "2026-01-01");
    EXPECT_EQ(Json(date["text"]), "01.01.2026");
    EXPECT_EQ(Json(date["data"].toObject()["kind"]), "date-style");
    // Each field is its kind, its text and its style. The long style stands for dd, MM and yyyy,
    // with the dots as literal texts between them.
    EXPECT_EQ(
        Json(date["data"].toObject()["fields"]),
        R"([["day","","long"],["text",".",null],["month","","long"],["text",".",null],["year","","long"]])");
    const QJsonObject price = cells["4,4"].toObject();
    EXPECT_EQ(Json(price["type"]), "float");
    // The stored value has a decimal point whatever the settings; the visible text on the next
    // line follows them with a comma.
    EXPECT_EQ(Json(price["value"]), "19.5");
    EXPECT_EQ(Json(price["text"]), "19,5");
    EXPECT_EQ(Json(cells["3,3"].toObject()["value"]), "1");
    EXPECT_EQ(Json(cells["3,2"].toObject()["text"]), "Товар №1 «Пример» 0");

    // The last sheet's headings were restyled by the sample book, so the font and borders differ
    // from the first sheet's.
    const QJsonObject heading = last["cells"].toObject()["2,2"].toObject()["style"].toObject();
    EXPECT_EQ(Json(heading["font-family"]), "Verdana");
    EXPECT_EQ(Json(heading["font-size"]), "8.00pt");
    for (const char* side : {"border-left", "border-right", "border-top", "border-bottom"})
        EXPECT_EQ(Json(heading[side]), "0.5pt solid #000000") << side;
    const QJsonObject total = last["cells"].toObject()["12,2"].toObject();
    EXPECT_EQ(Json(total["text"]), "Итого за период:");
    EXPECT_EQ(Json(total["style"].toObject()["font-weight"]), "bold");
    // No cell, row or column may name a style that the file does not define.
    EXPECT_EQ(Json(read["unknown-styles"]), "[]");
}

// Writes the book as .ods and reads it back with odfpy.
QJsonObject OdsReadBack(const sheet::Workbook& book, const TempDir& dir) {
    const auto path = dir.file("book.ods");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(file);
    // ASSERT_TRUE would need a function returning void. EXPECT_TRUE notes the failure and this
    // return keeps a null file from the writer; the caller then gets an empty object.
    if (!file) return {};
    ods::WriteOds(book, file, path.string(), Russian);
    EXPECT_EQ(std::fclose(file), 0);
    return ReadWithPython("odf_dump.py", path);
}

// Texts come back as they were, markup characters, blanks, tabs and lines included; what XML
// cannot carry is left out or replaced, and the file still parses.
TEST(OdsWriterTest, TextsComeBackAsTheyWereOrAsNearAsXmlAllows) {
    // Each case goes through the whole path, from the cell to the zipped XML and back through a
    // parser.
    const struct {
        // Raw bytes, valid UTF-8 or not. Blanks in a run, tabs and line ends need elements of
        // their own in OpenDocument text, where readers collapse plain white space, and a bare
        // carriage return would be read by an XML parser as a line feed.
        const char* put;
        // Control characters such as \x07 vanish. A byte that is not part of valid UTF-8 becomes
        // one U+FFFD: the overlong \xC0\xAF gives two and the surrogate \xED\xA0\x80 three.
        // \xEF\xBF\xBE is well-formed but not an XML character, so its three bytes give a single
        // one.
        const char* read;
    } cases[] = {
        {"a < b & c > d", "a < b & c > d"},
        {"\"quoted\" and 'single'", "\"quoted\" and 'single'"},
        {"  two leading blanks", "  two leading blanks"},
        {"inner   run and trailing ", "inner   run and trailing "},
        {"tab\there\t\t end", "tab\there\t\t end"},
        {"one\ntwo\n\nfour", "one\ntwo\n\nfour"},
        {"carriage\rreturn", "carriage\rreturn"},
        {"bell\x07! unit\x1f!", "bell! unit!"},
        {"bad \xFF byte", "bad \uFFFD byte"},
        {"cut \xD0", "cut \uFFFD"},
        {"not a character \xEF\xBF\xBE", "not a character \uFFFD"},
        {"surrogate \xED\xA0\x80", "surrogate \uFFFD\uFFFD\uFFFD"},
        {"overlong \xC0\xAF", "overlong \uFFFD\uFFFD"},
        {"Привет, «мир» 😀", "Привет, «мир» 😀"},
        {"", ""},
    };
    sheet::Workbook book;
    // The name is written as an attribute, where a parser turns a bare tab or line feed into a
    // blank; they survive only as character references.
    sheet::Worksheet& sheet = book.addSheet("Тексты & \"кавычки\" <>\t\n");
    for (int i = 0; i < int(std::size(cases)); ++i)
        sheet.setValue(i + 1, 2, sheet::CellValue::Text(cases[i].put));
    TempDir dir;
    const QJsonObject read = OdsReadBack(book, dir);
    const QJsonObject first = read["sheets"].toArray()[0].toObject();
    EXPECT_EQ(Json(first["name"]), "Тексты & \"кавычки\" <>\t\n");
    const QJsonObject cells = first["cells"].toObject();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QJsonObject cell = cells[QString("%1,2").arg(i + 1)].toObject();
        // The empty text too must stay a string cell and not turn into an empty one.
        EXPECT_EQ(Json(cell["type"]), "string") << cases[i].put;
        EXPECT_EQ(Json(cell["text"]), cases[i].read) << cases[i].put;
    }
}

// Every style a table gives is among the automatic styles, wherever the formats and heights
// lie: on covered cells, on cells that hold no value, on empty rows, on a sheet without cells.
TEST(OdsWriterTest, EveryStyleATableGivesIsWritten) {
    sheet::Workbook book;
    sheet::Worksheet& first = book.addSheet("Первый");
    first.setValue(1, 1, sheet::CellValue::Int(1));
    // Covers B2:C3. C3, formatted below, is thus a covered cell whose style still has to be
    // defined.
    first.merge({2, 2, 3, 3});
    first.setValue(2, 2, sheet::CellValue::Text("merged"));
    first.editFormat(3, 3, [](sheet::CellFormat& format) { format.fillColor = 0x0000FF; });
    // D5 has a format and no value, while row 4 below has a height and no cells at all.
    first.editFormat(5, 4, [](sheet::CellFormat& format) { format.bold = true; });
    first.setRowHeight(4, 20);
    first.setRowHeight(5, 25);
    first.setColumnWidth(4, 30);
    first.setValue(6, 1, sheet::CellValue::Date(46023));
    // A sheet that holds nothing but a row height; the one after it is entirely empty.
    book.addSheet("Высота").setRowHeight(1, 40);
    book.addSheet("Пустой");
    TempDir dir;
    const QJsonObject read = OdsReadBack(book, dir);
    EXPECT_EQ(Json(read["unknown-styles"]), "[]");
    const QJsonArray sheets = read["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 3);
    const QJsonObject cells = sheets[0].toObject()["cells"].toObject();
    EXPECT_EQ(Json(cells["2,2"].toObject()["spans"]), "[2,2]");
    EXPECT_EQ(Json(cells["3,3"].toObject()["covered"]), "true");
    EXPECT_EQ(Json(cells["5,4"].toObject()["style"].toObject()["font-weight"]), "bold");
    // The cell is written for its style alone, so it has no value type.
    EXPECT_EQ(Json(cells["5,4"].toObject()["type"]), "null");
    EXPECT_EQ(Json(cells["6,1"].toObject()["date-value"]), "2026-01-01");
    EXPECT_EQ(Json(cells["6,1"].toObject()["data"].toObject()["kind"]), "date-style");
    EXPECT_EQ(Json(sheets[0].toObject()["heights"]), R"({"4":"20.00pt","5":"25.00pt"})");
    // 30 characters at about 5.56 points, plus 3.97 of padding.
    EXPECT_EQ(Json(sheets[0].toObject()["widths"].toArray()[3]), "170.82pt");
    // Rows 4 and 5 are missing because their heights were set; row 6 ends the sheet.
    EXPECT_EQ(Json(sheets[0].toObject()["fitted"]),
              R"({"1":"12.75pt","2":"12.75pt","3":"12.75pt","6":"12.75pt"})");
    EXPECT_EQ(Json(sheets[1].toObject()["heights"]), R"({"1":"40.00pt"})");
    EXPECT_EQ(Json(sheets[2].toObject()["cells"]), "{}");
}

}  // namespace

namespace {

// The .xls writer keeps print titles too: xlrd finds the built-in name Print_Titles of each
// sheet, referring to its rows 1 and 2 across every column.
TEST(XlsWriterTest, XlrdReadsThePrintTitlesOfEachSheet) {
    TempDir dir;
    const auto book = NotebookLikeBook(3, 2);
    // Three sheets for three cases: the sample's own titles, none, and a span that does not begin
    // at row 1.
    book->sheet(1).setPrintTitles(std::nullopt);
    book->sheet(2).setPrintTitles(sheet::RowSpan{2, 4});
    const auto path = dir.file("book.xls");
    xls::SaveWorkbook(*book, path.string(), Russian);
    const QJsonObject titles = ReadWithPython("xlrd_titles.py", path)["titles"].toObject();
    // xlrd counts from 0 and gives the end as one past the last: rows 1 to 2 are 0,2 and rows 2 to
    // 4 are 1,4. 0,256 is the full width of an .xls sheet.
    EXPECT_EQ(Json(titles["Январь"]), "[0,2,0,256]");
    EXPECT_EQ(Json(titles["Март"]), "[1,4,0,256]");
    // Titles that were taken away must leave no name behind, not an empty one.
    EXPECT_FALSE(titles.contains("Февраль"));
    // LibreOffice still opens the file and finds the cells.
    const std::optional<std::string> csv = ConvertWithLibreOffice(path, dir);
    ASSERT_TRUE(csv);
    EXPECT_NE(csv->find("Товар №1 «Пример» 0"), std::string::npos) << *csv;
}

}  // namespace
