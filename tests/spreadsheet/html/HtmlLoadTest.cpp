// Web pages saved under a spreadsheet's name: the first table of the page, read in the page's
// encoding, spans merged, as LibreOffice and Gnumeric write such pages and read them back.
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "tests/support/Python.h"
#include "tests/support/Readers.h"

namespace {

using sheet::CellValue;

// The Russian settings decide what a cell's text becomes: "1 234,50" is a number and "05.03.2024"
// a date. A file that cannot be read ends in an EOleException, not in an empty result.
spreadsheet::ReadWorkbook Read(const std::filesystem::path& path) {
    return spreadsheet::ReadWorkbookFile(path.string(), FormatSettings::Russian());
}

// Encodes a page as UTF-16 with its byte order mark in front. Х is U+0425, so it becomes the bytes
// 25 04 in little-endian order and 04 25 in big-endian order.
std::string Utf16(const std::string& utf8, bool little) {
    const QString text = QString::fromStdString(utf8);
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
        // Bytes are added one char at a time because the high byte of an ASCII letter is zero,
        // which would end a C string.
        bytes += little ? low : high;
        bytes += little ? high : low;
    }
    return bytes;
}

TEST(HtmlLoad, ReadsThePageInItsEncoding) {
    TempDir dir;
    const std::string table = "<table><tr><td>Хлеб</td><td>1 234,50</td></tr></table>";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first two pages name no encoding and carry no mark, so the reader has only their bytes
    // to go by. The second also puts blanks before an upper-case tag; substr(7) takes off the
    // seven characters of "<table>" to make room for it.
    const Case cases[] = {
        {"utf8.xls", "<html><body>" + table + "</body></html>"},
        {"cp1251.xls", UnicodeToCp1251(QString::fromStdString("\n  <TABLE>" + table.substr(7)))},
        // KOI8-R, as its meta element says.
        {"koi8.xls",
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html><head><meta "
         "http-equiv=\"Content-Type\" content=\"text/html; charset=KOI8-R\"></head>"
         "<body><table><tr><td>\xE8\xCC\xC5\xC2</td><td>1 234,50</td></tr></table>"},
        // The byte order mark outweighs a meta element that names another encoding.
        {"bom.xls", "\xEF\xBB\xBF \r\n<!doctype html><meta charset=\"windows-1251\">" + table},
        {"utf16le.xls", Utf16("<HTML><meta charset=utf-8>" + table, true)},
        {"utf16be.xls", Utf16("<html>" + table, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = Read(dir.write(c.name, c.bytes));
        ASSERT_EQ(read.book->sheetCount(), 1);
        const sheet::Worksheet& sheet = read.book->sheet(0);
        // The page gives no name for the sheet, so the file's name without its extension serves.
        EXPECT_EQ(sheet.name(), std::filesystem::path(c.name).stem().string());
        EXPECT_EQ(sheet.value(1, 1), CellValue::Text("Хлеб"));
        EXPECT_EQ(sheet.value(1, 2), CellValue::Double(1234.5));
        // The neighbours of the two cells must be empty: no markup or other text of the page may
        // spill into the sheet.
        EXPECT_EQ(sheet.value(1, 3), CellValue());
        EXPECT_EQ(sheet.value(2, 1), CellValue());
    }
}

TEST(HtmlLoad, LaysOutTheFirstTableAsABrowserDoes) {
    TempDir dir;
    // A layout before the table, a header cell over two columns, a cell over two rows, cells
    // left open, a line break, blanks run together, a table inside a cell, a second table.
    const auto path = dir.write("layout.xls", R"(<html><head><title>Прайс</title>
<style>td { color: red }</style></head><body><p>Цены на 05.03.2024</p>
<table border=1>
 <thead><tr><th colspan="2">Товар</th><th>Цена</th></tr></thead>
 <tbody>
  <tr><td rowspan=2>Хлеб</td><td>белый</td><td>45,50
  <tr><td>  чёрный
      ржаной </td><td>05.03.2024</td></tr>
  <tr><td>Соль<br>  йодированная</td><td colspan=0 rowspan="x">1</td>
      <td><table><tr><td>вложенная</td><td>таблица</td></tr></table></td></tr>
  <tr><td></td><td>&nbsp;</td><td>'007</td></tr>
  <tr><td sdval="12.5" sdnum="1033;">12.5</td><td x:num>7.25</td><td x:num="3">три</td></tr>
 </tbody>
</table>
<table><tr><td>вторая</td></tr></table>
</body></html>)");
    const auto read = Read(path);
    const sheet::Worksheet& sheet = read.book->sheet(0);
    EXPECT_EQ(sheet.value(1, 1), CellValue::Text("Товар"));
    // The header spans two columns but its text belongs to the first alone; the second is only
    // covered by the merge.
    EXPECT_EQ(sheet.value(1, 2), CellValue());
    EXPECT_EQ(sheet.value(1, 3), CellValue::Text("Цена"));
    EXPECT_EQ(sheet.value(2, 1), CellValue::Text("Хлеб"));
    EXPECT_EQ(sheet.value(2, 2), CellValue::Text("белый"));
    EXPECT_EQ(sheet.value(2, 3), CellValue::Double(45.5));
    // The cell over two rows still holds column 1 here, so the row's own first cell moves on to
    // column 2.
    EXPECT_EQ(sheet.value(3, 1), CellValue());
    EXPECT_EQ(sheet.value(3, 2), CellValue::Text("чёрный ржаной"));
    EXPECT_EQ(sheet.value(3, 3).type, CellValue::Type::Date);
    EXPECT_EQ(sheet.value(4, 1), CellValue::Text("Соль\nйодированная"));
    // A colspan of 0 and a rowspan that is no number both count as one. Otherwise the next cell
    // would not land in column 3, and the list of merges below would have a third entry.
    EXPECT_EQ(sheet.value(4, 2), CellValue::Double(1));
    // A table inside a cell adds no rows or columns; its cells' texts are joined with a blank into
    // the outer cell.
    EXPECT_EQ(sheet.value(4, 3), CellValue::Text("вложенная таблица"));
    EXPECT_EQ(sheet.value(5, 2), CellValue());
    // The leading apostrophe marks a text and is dropped. Without that rule 007 would turn into
    // the number 7.
    EXPECT_EQ(sheet.value(5, 3), CellValue::Text("007"));
    // Numbers that the page's writer stored beside texts in its own syntax.
    EXPECT_EQ(sheet.value(6, 1), CellValue::Double(12.5));
    // An x:num without a value says that the cell's own text is a number with a decimal point,
    // whatever the settings say. With a value, as in the next cell, that value replaces the text.
    EXPECT_EQ(sheet.value(6, 2), CellValue::Double(7.25));
    EXPECT_EQ(sheet.value(6, 3), CellValue::Double(3));
    // The paragraph before the table and the second table after it add no rows.
    EXPECT_EQ(sheet.lastRow(), 6);
    EXPECT_EQ(sheet.merges(), (std::vector<sheet::CellRange>{{1, 1, 1, 2}, {2, 1, 3, 1}}));
    EXPECT_FALSE(read.notes.cutToGrid);
}

TEST(HtmlLoad, StopsAtTheGrid) {
    TempDir dir;
    std::string rows = "<table>";
    // Each row holds its own number, so the value found in the last row kept also proves that no
    // row was skipped or shifted. The loop goes one row past the grid's 65536.
    for (int row = 1; row <= 65537; ++row)
        rows += "<tr><td>" + std::to_string(row) + "</td>";
    const auto tall = Read(dir.write("tall.xls", rows + "<tr><td>1</td></table>"));
    EXPECT_EQ(tall.book->sheet(0).value(65536, 1), CellValue::Double(65536));
    EXPECT_TRUE(tall.notes.cutToGrid);

    // Past the last column: empty cells are no content, a value is.
    const auto wide = Read(dir.write("wide.xls", "<table><tr><td colspan=255>a<td>b<td></table>"));
    // The first cell fills columns 1 to 255, which leaves the last one for b. The empty cell after
    // it falls on column 257 and is dropped without a note.
    EXPECT_EQ(wide.book->sheet(0).value(1, 256), CellValue::Text("b"));
    EXPECT_FALSE(wide.notes.cutToGrid);
    // One column more in the span pushes b itself to column 257, so content is lost and the note
    // must be set. The merge still fits the grid and stays whole.
    const auto wider = Read(dir.write("wider.xls", "<table><tr><td colspan=256>a<td>b</table>"));
    EXPECT_TRUE(wider.notes.cutToGrid);
    EXPECT_EQ(wider.book->sheet(0).merges(), (std::vector<sheet::CellRange>{{1, 1, 1, 256}}));
}

// A web page that LibreOffice and Gnumeric export from a price list, saved under an .xls
// name, reads as the price list itself did; LibreOffice opens the page as the same table.
TEST(HtmlLoad, ReadsThePagesThatSpreadsheetsExport) {
    TempDir dir;
    if (!RunPython(dir, R"(
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(["Прайс-лист", None, None])
ws.merge_cells("A1:C1")
ws.append(["Товар", "Цена", "Остаток"])
ws.append(["Хлеб «Дарницкий»", 45.5, 12])
ws.append(["Молоко 3,2 %", 1234.5, 0])
wb.save("prices.xlsx")
)")) {
        return;
    }
    // Both exporters' pages must pass the same checks. Prices and stock are compared by number
    // alone, so the type of those cells is left open.
    auto expectPrices = [](const sheet::Worksheet& sheet) {
        EXPECT_EQ(sheet.value(1, 1), CellValue::Text("Прайс-лист"));
        EXPECT_EQ(sheet.value(2, 2), CellValue::Text("Цена"));
        EXPECT_EQ(sheet.value(3, 1), CellValue::Text("Хлеб «Дарницкий»"));
        EXPECT_EQ(sheet.value(3, 2).number, 45.5);
        EXPECT_EQ(sheet.value(4, 1), CellValue::Text("Молоко 3,2 %"));
        EXPECT_EQ(sheet.value(4, 2).number, 1234.5);
        EXPECT_EQ(sheet.value(4, 3).number, 0);
        EXPECT_EQ(sheet.merges(), (std::vector<sheet::CellRange>{{1, 1, 1, 3}}));
    };
    const auto page = ConvertWithLibreOffice(dir.file("prices.xlsx"), dir, "html");
    if (!page) GTEST_SKIP() << "soffice is not installed";
    // The page goes back to disk under an .xls name, so the extension says nothing true about its
    // content.
    const auto fromLibreOffice = dir.write("libreoffice.xls", *page);
    {
        // The inner block ends this trace before Gnumeric's part begins, so a failure there is not
        // put down to LibreOffice.
        SCOPED_TRACE("LibreOffice");
        expectPrices(Read(fromLibreOffice).book->sheet(0));
    }
    // LibreOffice reads its own page back as a yardstick for what the table should hold. It has
    // already run once in this test, so a missing result here is a failure and not a reason to
    // skip.
    const auto csv = ConvertWithLibreOffice(fromLibreOffice, dir);
    ASSERT_TRUE(csv);
    EXPECT_NE(csv->find("Хлеб «Дарницкий»,45.5,12"), std::string::npos) << *csv;

    // Unlike the LibreOffice helper, which hands back the converted bytes, this one gives the path
    // of the file written.
    const auto fromGnumeric = ConvertWithGnumeric(dir.file("prices.xlsx"), dir.file("gnumeric.xls"),
                                                  "Gnumeric_html:html40");
    if (!fromGnumeric) GTEST_SKIP() << "ssconvert is not installed";
    SCOPED_TRACE("Gnumeric");
    expectPrices(Read(*fromGnumeric).book->sheet(0));
}

// No program here writes an XML spreadsheet of 2003: Gnumeric reads the one made here.
TEST(HtmlLoad, RefusesXmlSpreadsheetsOf2003) {
    TempDir dir;
    const auto book = dir.write(
        "book.xls",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
        " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
        " <Worksheet ss:Name=\"Прайс\"><Table><Row><Cell><Data ss:Type=\"String\">Хлеб</Data>"
        "</Cell><Cell><Data ss:Type=\"Number\">45.5</Data></Cell></Row></Table></Worksheet>\n"
        "</Workbook>\n");
    try {
        Read(book);
        // Reached only if the read succeeds. An exception of another type is not caught below and
        // fails the test as well.
        ADD_FAILURE() << "read";
    } catch (const EOleException& error) {
        EXPECT_EQ(error.Message(), "Не удалось открыть файл «" + book.string() +
                                       "»: таблицы XML 2003 не поддерживаются");
    }
    // Other XML is text, as before.
    const auto other = dir.write("other.xls", "<?xml version=\"1.0\"?><a>1</a>");
    // An XML declaration alone does not bring the refusal: this file is read as plain text, and
    // its markup lands whole in the first cell.
    EXPECT_EQ(Read(other).book->sheet(0).value(1, 1),
              CellValue::Text("<?xml version=\"1.0\"?><a>1</a>"));

    // That Gnumeric can read the sample shows it to be a sound spreadsheet, so the refusal above
    // is not owed to a broken file. The price is quoted because its decimal comma is also the
    // separator.
    const auto csv = ConvertWithGnumeric(book, dir.file("book.csv"), "Gnumeric_stf:stf_csv");
    if (!csv) GTEST_SKIP() << "ssconvert is not installed";
    EXPECT_EQ(ReadFileBytes(*csv), "Хлеб,\"45,5\"\n");
}

}  // namespace
