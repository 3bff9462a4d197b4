/*
 * Checks saved .xls files with readers other than the component's own. SaveNotebook builds two
 * monthly pages through AddNotebookPage and saves them; xlrd then reports values, fonts, fills,
 * borders and sizes, and LibreOffice converts the file to CSV. ReadWithXlrd gives an object for
 * each cell by default and a pair of type and value when its second argument is true, so Cell fits
 * only the first form. The expected numbers follow from the literals in AddNotebookPage, and a
 * change there has to be carried into the tests.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include <QJsonArray>
#include <cmath>

#include "platform/DateTime.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/Readers.h"
#include "tests/support/TempDir.h"

namespace {

using sheet::CellValue;

// Days are counted from 30 December 1899, and the half is the time of day.
constexpr double Jan3Noon = 38355.5;  // 3 January 2005, 12:00

// Runs edit on each cell's format in turn, and what edit leaves alone stays as it was, so calls on
// one range add up. The address must parse, because the result of ParseRange is used unchecked; a
// single cell such as B6 counts as a range.
void SetFormat(sheet::Worksheet& s, const char* address, auto edit) {
    auto range = *sheet::ParseRange(address);
    for (int row = range.row1; row <= range.row2; ++row) {
        for (int col = range.col1; col <= range.col2; ++col)
            s.editFormat(row, col, edit);
    }
}

// A page of the sales notebook laid out as the notebook run lays it out; the last page also
// gets the period total and the Verdana heading row with borders.
void AddNotebookPage(sheet::Workbook& book, const char* month, bool last) {
    auto& s = book.addSheet(month);
    // The first test repeats these widths to work out what the file should hold; keep the two
    // lists alike.
    const double widths[] = {20, 50, 7, 8, 12};
    for (int col = 1; col <= 5; ++col)
        s.setColumnWidth(col, widths[col - 1]);
    s.merge(*sheet::ParseRange("A1:E1"));
    s.setValue(1, 1, CellValue::Text(month));
    // All five cells of the merged title are formatted, not just A1, and the test looks for the
    // bold font in the covered E1 too.
    SetFormat(s, "A1:E1", [](sheet::CellFormat& f) {
        f.size = 12;
        f.bold = true;
        f.hAlign = sheet::AlignCenter;
        f.vAlign = sheet::AlignCenter;
    });
    s.setRowHeight(1, 30);
    const char* headings[] = {"Место", "Наименование товара", "Кол-во", "Цена", "Сумма, руб"};
    for (int col = 1; col <= 5; ++col)
        s.setValue(2, col, CellValue::Text(headings[col - 1]));
    SetFormat(s, "A2:E2", [](sheet::CellFormat& f) {
        // 12632256 is 0xC0C0C0, which xlrd reports as 192, 192, 192.
        f.fillColor = 12632256;
        f.hAlign = sheet::AlignCenter;
    });
    s.setValue(3, 1, CellValue::Date(Jan3Noon));
    s.setValue(3, 2, CellValue::Text("Хлеб «Бородинский»"));
    s.setValue(3, 3, CellValue::Int(3));
    s.setValue(3, 4, CellValue::Double(12.5));
    s.setValue(3, 5, CellValue::Double(37.5));
    s.setValue(4, 5, CellValue::Double(37.5));
    s.setValue(5, 2, CellValue::Text("Всего за месяц:"));
    s.setValue(5, 5, CellValue::Double(37.5));
    if (last) {
        SetFormat(s, "B6", [](sheet::CellFormat& f) { f.bold = true; });
        SetFormat(s, "E6", [](sheet::CellFormat& f) { f.bold = true; });
        s.setValue(6, 2, CellValue::Text("Итого за период:"));
        s.setValue(6, 5, CellValue::Double(75));
        // A second pass over the headings: it sets font and borders, while the grey fill and the
        // centring from the first pass stay.
        SetFormat(s, "A2:E2", [](sheet::CellFormat& f) {
            f.fontName = "Verdana";
            f.size = 8;
            f.borders = {1, 1, 1, 1};
        });
    }
}

std::filesystem::path SaveNotebook(const TempDir& dir) {
    sheet::Workbook book;
    AddNotebookPage(book, "Январь", false);
    AddNotebookPage(book, "Февраль", true);
    auto path = dir.file("copybook01.01.200528.02.2005.xls");
    xls::SaveWorkbook(book, path.string());
    return path;
}

// A missing key gives an empty object, whose fields read as 0, false or an empty string. A check
// for such a value therefore passes for an absent cell too, and absence itself has to be tested
// with contains().
QJsonObject Cell(const QJsonObject& sheet, const char* key) {
    return sheet["cells"].toObject()[key].toObject();
}

QJsonArray Ints(std::initializer_list<int> values) {
    QJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

TEST(XlsWithXlrd, NotebookPagesReadAsTheyWerePut) {
    TempDir dir;
    const QJsonObject book = ReadWithXlrd(SaveNotebook(dir));
    // xlrd's 80 stands for BIFF8, and code page 1200 is UTF-16.
    EXPECT_EQ(book["biff"].toInt(), 80);
    EXPECT_EQ(book["codepage"].toInt(), 1200);
    const QJsonArray sheets = book["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toObject()["name"].toString(), QStringLiteral("Январь"));
    EXPECT_EQ(sheets[1].toObject()["name"].toString(), QStringLiteral("Февраль"));

    for (const auto& value : sheets) {
        const QJsonObject s = value.toObject();
        SCOPED_TRACE(s["name"].toString().toStdString());
        // xlrd gives a merge as first row, end row, first column, end column, with the ends
        // excluded: A1:E1 is 0, 1, 0, 5.
        EXPECT_EQ(s["merged"].toArray(), QJsonArray({Ints({0, 1, 0, 5})}));
        const QJsonObject widths = s["widths"].toObject();
        // The file's widths hold the cell's padding of 5 pixels, 7 to a character.
        const double set[] = {20, 50, 7, 8, 12};
        // Widths are stored in 1/256 of a character. Column A, set to 20, gives (20 * 7 + 5) / 7 *
        // 256 = 5302.86, rounded to 5303.
        for (int col = 0; col < 5; ++col) {
            EXPECT_EQ(widths[QString::number(col)].toInt(),
                      std::lround((set[col] * 7 + 5) / 7 * 256))
                << col;
        }
        // 30 points are 600 twips. Comparing the whole object also shows that no other row is
        // listed with a height.
        EXPECT_EQ(s["heights"].toObject(), QJsonObject({{"0", 600}}));

        const QJsonObject title = Cell(s, "0,0");
        EXPECT_EQ(title["value"].toString(), s["name"].toString());
        EXPECT_TRUE(title["font"].toObject()["bold"].toBool());
        EXPECT_EQ(title["font"].toObject()["height"].toInt(), 240);
        // In xlrd 2 is centred horizontally and 1 is centred vertically.
        EXPECT_EQ(title["halign"].toInt(), 2);
        EXPECT_EQ(title["valign"].toInt(), 1);
        EXPECT_TRUE(Cell(s, "0,4")["font"].toObject()["bold"].toBool());  // merged, formatted

        const QJsonObject heading = Cell(s, "1,1");
        EXPECT_EQ(heading["value"].toString(), QStringLiteral("Наименование товара"));
        EXPECT_EQ(heading["fill"].toArray(), Ints({192, 192, 192}));
        EXPECT_EQ(heading["halign"].toInt(), 2);
        // The headings set no vertical alignment, so they have the default, 2 for bottom.
        EXPECT_EQ(heading["valign"].toInt(), 2);

        const QJsonObject date = Cell(s, "2,0");
        EXPECT_EQ(date["type"].toInt(), 3);  // a date
        EXPECT_EQ(date["format"].toString(), QStringLiteral("DD.MM.YYYY"));
        EXPECT_EQ(date["date"].toArray(), Ints({2005, 1, 3, 12, 0, 0}));
        EXPECT_EQ(Cell(s, "2,1")["value"].toString(), QStringLiteral("Хлеб «Бородинский»"));
        EXPECT_EQ(Cell(s, "2,2")["value"].toDouble(), 3);
        EXPECT_EQ(Cell(s, "2,2")["format"].toString(), QStringLiteral("General"));
        EXPECT_EQ(Cell(s, "2,3")["value"].toDouble(), 12.5);
        EXPECT_EQ(Cell(s, "3,4")["value"].toDouble(), 37.5);
        EXPECT_EQ(Cell(s, "4,1")["value"].toString(), QStringLiteral("Всего за месяц:"));
        EXPECT_FALSE(Cell(s, "4,1")["font"].toObject()["bold"].toBool());
    }

    const QJsonObject first = sheets[0].toObject();
    // The first page never gets the Verdana pass, so its headings show the default font: Arial,
    // 200 twips or 10 points, without borders.
    for (const char* key : {"1,0", "1,4"}) {
        const QJsonObject font = Cell(first, key)["font"].toObject();
        EXPECT_EQ(font["name"].toString(), QStringLiteral("Arial"));
        EXPECT_EQ(font["height"].toInt(), 200);
        EXPECT_EQ(Cell(first, key)["borders"].toArray(), Ints({0, 0, 0, 0}));
    }
    // Only the last page has the period total, so B6 must be missing here altogether, not just
    // blank.
    EXPECT_FALSE(first["cells"].toObject().contains("5,1"));

    const QJsonObject last = sheets[1].toObject();
    // The fill is checked along with font and borders, to show that the later formatting did not
    // wipe the earlier one.
    for (const char* key : {"1,0", "1,2", "1,4"}) {
        const QJsonObject heading = Cell(last, key);
        EXPECT_EQ(heading["font"].toObject()["name"].toString(), QStringLiteral("Verdana"));
        EXPECT_EQ(heading["font"].toObject()["height"].toInt(), 160);
        EXPECT_EQ(heading["borders"].toArray(), Ints({1, 1, 1, 1}));
        EXPECT_EQ(heading["fill"].toArray(), Ints({192, 192, 192}));
    }
    EXPECT_EQ(Cell(last, "5,1")["value"].toString(), QStringLiteral("Итого за период:"));
    EXPECT_TRUE(Cell(last, "5,1")["font"].toObject()["bold"].toBool());
    EXPECT_EQ(Cell(last, "5,1")["font"].toObject()["weight"].toInt(), 700);
    EXPECT_TRUE(Cell(last, "5,4")["font"].toObject()["bold"].toBool());
    EXPECT_EQ(Cell(last, "5,4")["value"].toDouble(), 75);
}

TEST(XlsWithXlrd, DatesShowInTheShortDateFormatOfTheSettings) {
    TempDir dir;
    sheet::Workbook book;
    book.addSheet("Март").setValue(1, 1, sheet::CellValue::Date(EncodeDate(2026, 3, 9)));
    const auto path = dir.file("dates.xls");
    // The date pattern comes from the settings passed to the save, so the result does not hang on
    // the machine's locale. xlrd shows it in capitals: M/d/yy becomes M/D/YY.
    xls::SaveWorkbook(book, path.string(), FormatSettings{'.', "M/d/yy"});
    const QJsonObject date = Cell(ReadWithXlrd(path)["sheets"].toArray()[0].toObject(), "0,0");
    EXPECT_EQ(date["type"].toInt(), 3);
    EXPECT_EQ(date["format"].toString(), QStringLiteral("M/D/YY"));
    EXPECT_EQ(date["date"].toArray(), Ints({2026, 3, 9, 0, 0, 0}));
    // LoadWorkbook is given no settings: the cell must be known as a date from the file alone.
    EXPECT_EQ(xls::LoadWorkbook(path.string())->sheet(0).value(1, 1),
              sheet::CellValue::Date(EncodeDate(2026, 3, 9)));
}

TEST(XlsWithXlrd, NotebookValuesReadAsTheyWerePut) {
    TempDir dir;
    const QJsonArray sheets = ReadWithXlrd(SaveNotebook(dir), true)["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 2);
    // The full contents of the last page, as xlrd's type and value: 1 is text, 2 a number, 3 a
    // date. A stray cell fails the comparison as surely as a missing one.
    const QJsonObject expected = {
        {"0,0", QJsonArray{1, QStringLiteral("Февраль")}},
        {"1,0", QJsonArray{1, QStringLiteral("Место")}},
        {"1,1", QJsonArray{1, QStringLiteral("Наименование товара")}},
        {"1,2", QJsonArray{1, QStringLiteral("Кол-во")}},
        {"1,3", QJsonArray{1, QStringLiteral("Цена")}},
        {"1,4", QJsonArray{1, QStringLiteral("Сумма, руб")}},
        {"2,0", QJsonArray{3, Jan3Noon}},
        {"2,1", QJsonArray{1, QStringLiteral("Хлеб «Бородинский»")}},
        {"2,2", QJsonArray{2, 3}},
        {"2,3", QJsonArray{2, 12.5}},
        {"2,4", QJsonArray{2, 37.5}},
        {"3,4", QJsonArray{2, 37.5}},
        {"4,1", QJsonArray{1, QStringLiteral("Всего за месяц:")}},
        {"4,4", QJsonArray{2, 37.5}},
        {"5,1", QJsonArray{1, QStringLiteral("Итого за период:")}},
        {"5,4", QJsonArray{2, 75}},
    };
    // The cells with a value; xlrd gives formatted blank cells too (type 6).
    auto values = [](const QJsonValue& sheet) {
        QJsonObject cells = sheet.toObject()["cells"].toObject();
        // keys() returns a list of its own, so removing entries does not disturb the loop.
        for (const QString& key : cells.keys()) {
            if (cells[key].toArray()[0].toInt() == 6) cells.remove(key);
        }
        return cells;
    };
    EXPECT_EQ(values(sheets[1]), expected)
        << QJsonDocument(values(sheets[1])).toJson().toStdString();
    // The first page lacks just the two cells of the period total, B6 and E6, which leaves 14 of
    // the 16.
    EXPECT_EQ(values(sheets[0]).size(), expected.size() - 2);
}

TEST(XlsWithLibreOffice, NotebookPageConvertsToTheSameValues) {
    TempDir dir;
    const auto path = SaveNotebook(dir);
    const auto csv = ConvertWithLibreOffice(path, dir);
    // The converter gives no text when soffice is missing; the test is then skipped and does not
    // fail.
    if (!csv) GTEST_SKIP() << "soffice is not installed";
    // Only the first page is expected. The date shows as its format displays it, without the 12:00
    // it holds, and the heading with a comma in it is quoted.
    EXPECT_EQ(*csv,
              "Январь,,,,\n"
              "Место,Наименование товара,Кол-во,Цена,\"Сумма, руб\"\n"
              "03.01.2005,Хлеб «Бородинский»,3,12.5,37.5\n"
              ",,,,37.5\n"
              ",Всего за месяц:,,,37.5\n");
}

}  // namespace
