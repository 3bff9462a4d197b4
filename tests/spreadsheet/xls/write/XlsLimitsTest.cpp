/*
 * Fills workbooks up to the limits of the .xls format and then just past them. Tests at a limit
 * build a sheet::Workbook, save it into a temporary folder and, for rows, texts and formats, read
 * the file back with xlrd and compare. Tests past a limit hand the workbook to ExpectSaveRefused,
 * which checks the error text and the folder. Keys in the xlrd results count rows and columns from
 * 0, while the model's calls count them from 1.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <array>

#include "platform/Exception.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/Readers.h"
#include "tests/support/TempDir.h"

namespace {

using sheet::CellValue;

// Saving must fail with the component's error, naming the path and what the format refuses.
void ExpectSaveRefused(const sheet::Workbook& book, const std::vector<std::string>& named) {
    TempDir dir;
    const std::string path = dir.file("книга.xls").string();
    try {
        xls::SaveWorkbook(book, path);
        ADD_FAILURE() << "the save did not fail";
    } catch (const EOleException& error) {
        // Only EOleException is caught, so an exception of another type escapes and fails the test
        // by itself.
        EXPECT_NE(error.Message().find(path), std::string::npos) << error.Message();
        for (const auto& part : named) {
            EXPECT_NE(error.Message().find(part), std::string::npos) << error.Message();
        }
    }
    // A refused save must leave nothing behind, not even a partly written file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(XlsLimits, SheetOf65536Rows) {
    sheet::Workbook book;
    auto& s = book.addSheet("Строки");
    for (int row = 1; row <= sheet::Worksheet::MaxRows; ++row)
        s.setValue(row, 1, CellValue::Int(row));
    // This one cell in the far corner widens the sheet to 256 columns and brings the cells to
    // 65536 + 1 = 65537.
    s.setValue(65536, 256, CellValue::Text("последняя"));
    s.setRowHeight(65536, 20);
    TempDir dir;
    const auto path = dir.file("rows.xls");
    xls::SaveWorkbook(book, path.string());

    const QJsonObject sheet = ReadWithXlrd(path, true)["sheets"].toArray()[0].toObject();
    EXPECT_EQ(sheet["rows"].toInt(), 65536);
    EXPECT_EQ(sheet["cols"].toInt(), 256);
    const QJsonObject cells = sheet["cells"].toObject();
    EXPECT_EQ(cells.size(), 65537);
    // With the second argument true each cell comes as a pair of xlrd's type and the value: 2 is a
    // number, 1 a text.
    EXPECT_EQ(cells["0,0"].toArray(), QJsonArray({2, 1}));
    EXPECT_EQ(cells["65535,0"].toArray(), QJsonArray({2, 65536}));
    EXPECT_EQ(cells["65535,255"].toArray(), QJsonArray({1, QStringLiteral("последняя")}));

    const auto read = xls::LoadWorkbook(path.string());
    EXPECT_EQ(read->sheet(0).lastRow(), 65536);
    EXPECT_EQ(read->sheet(0).value(32768, 1), CellValue::Int(32768));
    EXPECT_EQ(read->sheet(0).value(65536, 1), CellValue::Int(65536));
    EXPECT_EQ(read->sheet(0).value(65536, 256), CellValue::Text("последняя"));
}

TEST(XlsLimits, LongSharedStringTable) {
    std::vector<std::string> texts;
    for (int i = 0; i < 30000; ++i)
        texts.push_back("Товар №" + std::to_string(i));
    std::string cyrillic;
    for (int i = 0; i < 32767; ++i)
        cyrillic += i % 2 ? "ж" : "Ё";
    // Both Cyrillic letters take two bytes in UTF-8, so cutting 2 * i bytes drops i whole
    // characters. Lengths run from 32767, the most a cell takes, down to 32763, for the Cyrillic
    // and the Latin texts alike.
    for (int i = 0; i < 5; ++i) {
        texts.push_back(cyrillic.substr(0, cyrillic.size() - 2 * i));
        texts.push_back(std::string(32767 - i, char('a' + i)));
    }
    sheet::Workbook book;
    auto& s = book.addSheet("Товары");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        s.setValue(int(i) + 1, 1, CellValue::Text(texts[i]));
        s.setValue(int(i) + 1, 2, CellValue::Text(texts[i % 100]));  // repeated texts
    }
    TempDir dir;
    const auto path = dir.file("strings.xls");
    xls::SaveWorkbook(book, path.string());

    const QJsonObject cells =
        ReadWithXlrd(path, true)["sheets"].toArray()[0].toObject()["cells"].toObject();
    const auto read = xls::LoadWorkbook(path.string());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = int(i) + 1;
        const QString key = QString("%1,0").arg(row - 1);
        // ASSERT ends the test at the first wrong row; with EXPECT one fault in the string table
        // could print tens of thousands of messages.
        ASSERT_EQ(cells[key].toArray()[1].toString().toStdString(), texts[i]) << "row " << row;
        ASSERT_EQ(read->sheet(0).value(row, 1), CellValue::Text(texts[i])) << "row " << row;
        ASSERT_EQ(read->sheet(0).value(row, 2), CellValue::Text(texts[i % 100])) << "row " << row;
    }
}

// A format for each i below 64 * 4 * 3 * 6, all of them different: 64 font sizes, 4
// horizontal and 3 vertical alignments, 6 fill colours.
sheet::CellFormat DistinctFormat(int i) {
    static const int horizontal[] = {sheet::AlignLeft, sheet::AlignCenter, sheet::AlignRight, 0};
    static const int vertical[] = {sheet::AlignTop, sheet::AlignCenter, sheet::AlignBottom};
    static const std::int32_t fills[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xC0C0C0, 0};
    sheet::CellFormat format;
    // i is taken apart like a number with digits of base 64, 4, 3 and 6. For i = 1000 the size is
    // 6 + 40 * 0.5 = 26, and the other picks are horizontal[3], vertical[0] and fills[1].
    format.size = 6 + (i % 64) * 0.5;
    format.hAlign = horizontal[(i / 64) % 4];
    format.vAlign = vertical[(i / 256) % 3];
    format.fillColor = fills[(i / 768) % 6];
    return format;
}

TEST(XlsLimits, AsManyDistinctFormatsAsTheFormatHolds) {
    constexpr int CellFormats = 4000 - 16;  // the format's 4000 XF records less the defaults
    sheet::Workbook book;
    auto& s = book.addSheet("Форматы");
    for (int i = 0; i < CellFormats; ++i) {
        // Ten cells go to a row, so the last, i = 3983, lands in row 399, column 4. Only 64 font
        // sizes occur, which keeps the fonts well under their own limit of 512.
        s.setValue(i / 10 + 1, i % 10 + 1, CellValue::Int(i));
        s.editFormat(i / 10 + 1, i % 10 + 1, [&](sheet::CellFormat& f) { f = DistinctFormat(i); });
    }
    for (int row = 1; row <= 400; ++row) {  // cells repeating formats add none
        s.editFormat(row, 20, [&](sheet::CellFormat& f) { f = DistinctFormat(row); });
    }
    TempDir dir;
    const auto path = dir.file("formats.xls");
    xls::SaveWorkbook(book, path.string());

    const QJsonObject result = ReadWithXlrd(path);
    // 3984 formats and 16 defaults; a larger number would mean that the repeats in column 20 were
    // stored again.
    EXPECT_EQ(result["xfs"].toInt(), 4000);
    const QJsonObject cells = result["sheets"].toArray()[0].toObject()["cells"].toObject();
    // The indices lie on both sides of 64, 256 and 768, where the horizontal alignment, the
    // vertical alignment and the fill step on.
    for (int i : {0, 1, 63, 64, 255, 256, 767, 768, 3000, CellFormats - 1}) {
        const QJsonObject cell = cells[QString("%1,%2").arg(i / 10).arg(i % 10)].toObject();
        EXPECT_EQ(cell["value"].toInt(), i);
        // xlrd gives font heights in twips, 20 to a point: i = 1 has 6.5 points, hence 130.
        EXPECT_EQ(cell["font"].toObject()["height"].toInt(), int(*DistinctFormat(i).size * 20));
        EXPECT_EQ(cell["halign"].toInt(), (std::array{1, 2, 3, 0}[(i / 64) % 4])) << i;
        EXPECT_EQ(cell["valign"].toInt(), (std::array{0, 1, 2}[(i / 256) % 3])) << i;
    }

    // Index 3984 is still below 4608, so DistinctFormat has not begun to repeat and this is one
    // format too many.
    s.editFormat(500, 1, [&](sheet::CellFormat& f) { f = DistinctFormat(CellFormats); });
    ExpectSaveRefused(book, {"Форматы", "A500", "3984 разных форматов"});
}

TEST(XlsLimits, FontsBeyondTheFormatAreRefused) {
    sheet::Workbook book;
    auto& s = book.addSheet("Шрифты");
    // With the four default fonts, the format's 512: sizes from 1 point in steps of a twip,
    // leaving out the default 10 points.
    for (int i = 0; i < 508; ++i) {
        // i = 179 gives 199 twips and i = 180 gives 201, so 200 twips, the default 10 points, is
        // never used and each row adds a font.
        const int twips = 20 + (i < 180 ? i : i + 1);
        s.editFormat(i + 1, 1, [&](sheet::CellFormat& f) { f.size = twips / 20.0; });
    }
    TempDir dir;
    // Exactly 512 fonts must still save; the refusal below then comes from the one font added
    // after it.
    EXPECT_NO_THROW(xls::SaveWorkbook(book, dir.file("fonts.xls").string()));
    s.editFormat(509, 1, [](sheet::CellFormat& f) { f.fontName = "Verdana"; });
    ExpectSaveRefused(book, {"Шрифты", "A509", "512 разных шрифтов"});
}

TEST(XlsLimits, ValuesAndSizesBeyondTheFormatAreRefusedNamingTheirPlace) {
    {
        sheet::Workbook book;
        book.addSheet();
        // One character over the limit, on the second sheet, so the message has to name the right
        // sheet as well as the cell.
        book.addSheet().setValue(2, 2, CellValue::Text(std::string(32768, 'x')));
        ExpectSaveRefused(book, {"Лист2", "B2", "32767"});
    }
    {
        sheet::Workbook book;
        book.addSheet().setColumnWidth(3, 256);
        ExpectSaveRefused(book, {"Лист1", "столбца C"});
    }
    {
        sheet::Workbook book;
        book.addSheet().setRowHeight(7, 410);
        ExpectSaveRefused(book, {"Лист1", "строки 7"});
    }
    {
        sheet::Workbook book;
        book.addSheet("Итоги");
        // The names differ only in the case of a Cyrillic letter, so a comparison that folds ASCII
        // letters alone would let them through.
        book.addSheet("итоги");
        ExpectSaveRefused(book, {"итоги"});
    }
    {
        sheet::Workbook book;
        ExpectSaveRefused(book, {"от 1 до 255 листов"});
    }
}

}  // namespace
