// Opening a price list of 10000 rows of three columns (name, unit, price) as "Open" does, in
// each kind it reads: .xls written by our writer, .xlsx by libxlsxwriter, .ods as a zip of its
// content part, and delimited text; and an .xlsx of a hundred thousand and of a million merged
// ranges; and, each open in a process of its own, the peak memory of small files that hold a
// whole grid of cells, sixteen million shared strings or a name of 250 MB.

#include <benchmark/benchmark.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ChildOpen.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/objects/WorkbookFiles.h"
#include "spreadsheet/xls/XlsFile.h"

namespace {

// Shared by the four writers of the three-column price list and their loops, so each kind of file
// holds the same rows and the open times can be compared.
constexpr int Rows = 10000;

// The row number makes each name different, so a string table cannot fold the names together as it
// can the unit, which is the same in every row. The text has no `<`, `&` or `"` in it, and so goes
// into XML and quoted delimited text without escaping.
std::string Name(int row) {
    return "Товар «Пример» №" + std::to_string(row);
}

// `%` and `*` bind alike, from left to right, so this is 10 + (row % 977) * 0.25: row 1 gives
// 10.25, row 976 gives 254, and row 977 starts again at 10. Quarters are exact in a double, so the
// same price reaches each format without rounding.
double Price(int row) {
    return 10 + row % 977 * 0.25;
}

// The folder is asked for once, at the first call, and the same path is handed out from then on.
// The writers put their files in it and `main` removes it with all of them.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = BenchFolder("tetrad-bench-prices");
    return folder;
}

// One entry of a package. `name` is only pointed to and must outlive the entry, as the string
// literals used here do; `text` is a copy of its own. `stored` puts the bytes in uncompressed.
struct Member {
    const char* name;
    std::string text;
    bool stored;
};

// A zip package of the members, in their order, through libgsf as our .ods writer makes one.
void WritePackage(const std::string& path, const std::vector<Member>& members) {
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), nullptr);
    GsfOutfile* zip = gsf_outfile_zip_new(sink, nullptr);
    for (const Member& m : members) {
        // The members are written one after another into the same sink, so each child is closed
        // before the next one is written. The properties are a varargs list and need the nullptr
        // at its end.
        GsfOutput* member =
            gsf_outfile_new_child_full(zip, m.name, FALSE, "compression-level",
                                       m.stored ? GSF_ZIP_STORED : GSF_ZIP_DEFLATED, nullptr);
        gsf_output_write(member, m.text.size(), reinterpret_cast<const guint8*>(m.text.data()));
        gsf_output_close(member);
        g_object_unref(member);
    }
    // Closing the zip writes its central directory, without which the package cannot be read, so
    // it comes after the last member is closed and before the references are let go.
    gsf_output_close(GSF_OUTPUT(zip));
    g_object_unref(zip);
    g_object_unref(sink);
}

std::string WriteXls() {
    sheet::Workbook book;
    // From here the variable `sheet` hides the namespace of that name, yet `sheet::CellValue`
    // below still compiles: a name before `::` is looked up among namespaces and types only.
    sheet::Worksheet& sheet = book.addSheet("Прайс");
    for (int row = 1; row <= Rows; ++row) {
        sheet.setValue(row, 1, sheet::CellValue::Text(Name(row)));
        sheet.setValue(row, 2, sheet::CellValue::Text("шт"));
        sheet.setValue(row, 3, sheet::CellValue::Double(Price(row)));
    }
    const std::string path = (Folder() / "prices.xls").string();
    xls::SaveWorkbook(book, path);
    return path;
}

std::string WriteXlsx() {
    const std::string path = (Folder() / "prices.xlsx").string();
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Прайс");
    for (int row = 0; row < Rows; ++row) {
        // libxlsxwriter counts rows and columns from 0 where our worksheet counts from 1, hence
        // `row + 1`: its row 0 gets the name and price that `WriteXls` puts in row 1.
        worksheet_write_string(sheet, row, 0, Name(row + 1).c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, "шт", nullptr);
        worksheet_write_number(sheet, row, 2, Price(row + 1), nullptr);
    }
    // The file is put together and written here, and the workbook is freed with its worksheets, so
    // neither pointer may be used afterwards.
    workbook_close(workbook);
    return path;
}

std::string WriteOds() {
    std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Прайс\">";
    for (int row = 1; row <= Rows; ++row) {
        // `std::to_string` gives six decimals, with a point in the C locale: 10.25 becomes
        // "10.250000". The same string serves as the cell's value and as its shown text.
        const std::string price = std::to_string(Price(row));
        content += "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>" +
                   Name(row) +
                   "</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
                   "<text:p>шт</text:p></table:table-cell><table:table-cell "
                   "office:value-type=\"float\" office:value=\"" +
                   price + "\"><text:p>" + price + "</text:p></table:table-cell></table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    const std::string path = (Folder() / "prices.ods").string();
    // An OpenDocument package has its mimetype first and uncompressed, so that the kind of file
    // can be told from its first bytes; the order of this list and the `true` both matter.
    WritePackage(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
                        {"content.xml", content, false}});
    return path;
}

// An .xlsx package of one worksheet part and, when `strings` is not empty, a shared strings
// part.
void WriteXlsxPackage(const std::string& path, const std::string& sheet,
                      const std::string& strings) {
    // The relationship and the part it points to depend on the same test of `strings`, so the
    // package never names a shared strings part it does not hold. Its target is relative to xl/.
    const std::string stringsRelationship =
        strings.empty() ? ""
                        : "<Relationship Id=\"rId2\" "
                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    std::vector<Member> members{
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/><Override "
         "PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/"
         "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>",
         false},
        {"_rels/.rels",
         "<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>",
         false},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Прайс\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
         false},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
             stringsRelationship + "</Relationships>",
         false},
        {"xl/worksheets/sheet1.xml", sheet, false}};
    if (!strings.empty()) members.push_back({"xl/sharedStrings.xml", strings, false});
    WritePackage(path, members);
}

// Leaves `sheetData` and `worksheet` open; each writer that starts with it must close both.
constexpr const char* SheetStart =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";

// A worksheet of `count` merged ranges of two cells, one above the other, in 32 columns, and
// the price list's first rows.
std::string WriteXlsxMerges(int count) {
    // The explicit `std::string` is needed because two character pointers cannot be joined with
    // `+`. The `count` attribute is the number of elements the loop below adds.
    std::string sheet = std::string(SheetStart) +
                        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Хлеб</t></is></c>"
                        "<c r=\"B1\"><v>25.5</v></c></row></sheetData><mergeCells count=\"" +
                        std::to_string(count) + "\">";
    for (int i = 0; i < count; ++i) {
        const std::string column = sheet::ColumnName(i % 32 + 1);
        // Thirty-two ranges fill a band of two rows, then the next band starts: i = 0 is A2:A3, i
        // = 31 is AF2:AF3, i = 32 is A4:A5. No two ranges overlap, and row 1 stays free for the
        // cells. A million ranges end at row 62501.
        const int row = 2 + i / 32 * 2;
        sheet += "<mergeCell ref=\"" + column + std::to_string(row) + ":" + column +
                 std::to_string(row + 1) + "\"/>";
    }
    sheet += "</mergeCells></worksheet>";
    // The count is in the file name, so the two sizes do not overwrite each other.
    const std::string path = (Folder() / ("merges" + std::to_string(count) + ".xlsx")).string();
    WriteXlsxPackage(path, sheet, "");
    return path;
}

// A worksheet whose every cell of the grid holds a number, each its own element (241 MB
// unpacked).
std::string WriteXlsxFullGrid() {
    // The row's text is made once and repeated. Its cells carry no `r` attribute, so a reader has
    // to work out each place from the order. A cell is 15 bytes, and a row's own tags add 11.
    std::string row;
    for (int col = 1; col <= sheet::Worksheet::MaxCols; ++col)
        row += "<c><v>1</v></c>";
    std::string sheet = SheetStart;
    sheet.reserve(sheet::Worksheet::MaxRows * (row.size() + 11) + 64);
    for (int r = 1; r <= sheet::Worksheet::MaxRows; ++r)
        sheet += "<row>" + row + "</row>";
    sheet += "</sheetData></worksheet>";
    const std::string path = (Folder() / "fullgrid.xlsx").string();
    WriteXlsxPackage(path, sheet, "");
    return path;
}

// Sixteen million empty shared strings (208 MB unpacked) and a sheet of two cells.
std::string WriteXlsxSharedStrings() {
    // Each item `<si><t/></si>` is 13 bytes, and 16,000,000 of them make the 208 MB.
    constexpr int Items = 16'000'000;
    std::string strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    strings.reserve(std::size_t(Items) * 13 + 64);
    for (int i = 0; i < Items; ++i)
        strings += "<si><t/></si>";
    strings += "</sst>";
    const std::string path = (Folder() / "sharedstrings.xlsx").string();
    // A cell with t="s" holds a zero-based index into the shared strings, so A1 refers to the
    // first item and no cell refers to the others. B1 is a plain number.
    WriteXlsxPackage(path,
                     std::string(SheetStart) +
                         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>2</v></c>"
                         "</row></sheetData></worksheet>",
                     strings);
    return path;
}

// A table whose cell repeats across the whole grid, in a file of a few hundred bytes.
std::string WriteOdsFullGrid() {
    // The two repeat counts multiply: 65536 rows of 256 columns are 16,777,216 cells from a single
    // cell element. It has no text paragraph, so the number comes from `office:value` alone.
    const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
        "<office:spreadsheet><table:table table:name=\"Прайс\"><table:table-row "
        "table:number-rows-repeated=\"65536\"><table:table-cell table:number-columns-repeated="
        "\"256\" office:value-type=\"float\" office:value=\"1\"/></table:table-row>"
        "</table:table></office:spreadsheet></office:body></office:document-content>";
    const std::string path = (Folder() / "fullgrid.ods").string();
    WritePackage(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true},
                        {"content.xml", content, false}});
    return path;
}

// Delimited text of two rows and one name of 250 MB.
std::string WriteCsvLongName() {
    const std::string path = (Folder() / "longname.csv").string();
    std::ofstream out(path, std::ios::binary);
    out << "Хлеб;25,5\r\n";
    // One block of 1 MiB is written 250 times, so the writer never holds the whole name: 250 ×
    // 1,048,576 = 262,144,000 bytes with no separator or line end among them.
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 250; ++i)
        out << block;
    out << ";12\r\n";
    // The stream is flushed and closed as the function returns, so the file is whole by the time
    // the caller has its path.
    return path;
}

std::string WriteCsv() {
    const std::string path = (Folder() / "prices.csv").string();
    std::ofstream out(path, std::ios::binary);
    for (int row = 1; row <= Rows; ++row) {
        std::string price = std::to_string(Price(row));
        // The decimal point becomes a comma, as in "10,250000", which is why the fields are parted
        // by semicolons. This relies on `std::to_string` having written a point.
        price[price.find('.')] = ',';
        out << '"' << Name(row) << "\";шт;" << price << "\r\n";
    }
    return path;
}

// The loop body is what is timed: reading the file and also freeing the workbook, since `read`
// goes out of scope within each iteration. Using the last row keeps the compiler from dropping the
// result.
void Open(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        spreadsheet::ReadWorkbook read = spreadsheet::ReadWorkbookFile(path);
        benchmark::DoNotOptimize(read.book->sheet(0).lastRow());
    }
}

void BM_OpenXls(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count. The
    // static has the file written at the first call only, and outside the timed loop.
    static const std::string path = WriteXls();
    Open(state, path);
}
void BM_OpenXlsx(benchmark::State& state) {
    static const std::string path = WriteXlsx();
    Open(state, path);
}
void BM_OpenOds(benchmark::State& state) {
    static const std::string path = WriteOds();
    Open(state, path);
}
void BM_OpenCsv(benchmark::State& state) {
    static const std::string path = WriteCsv();
    Open(state, path);
}
// Merged ranges cost the same each, however many came before.
void BM_OpenXlsxMerges(benchmark::State& state) {
    // Not static, unlike the paths above: the file depends on the argument, and a static would
    // keep the first size for the second run. It is written again at each call, before the timing
    // starts.
    const std::string path = WriteXlsxMerges(int(state.range(0)));
    Open(state, path);
}

BENCHMARK(BM_OpenXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCsv)->Unit(benchmark::kMillisecond);
// With a cost per range that does not grow, the second size takes about ten times as long as the
// first.
BENCHMARK(BM_OpenXlsxMerges)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The peak memory of one open, in a process of its own forked for it: peak_MiB is that
// process's peak resident memory, the few MiB of this program it starts with included.
void PeakOfOpen(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        const ChildRun open = OpenInChild(path);
        // The time reported is the one measured for the child. It counts only because these
        // benchmarks are registered with `UseManualTime`.
        state.SetIterationTime(open.seconds);
        // Each iteration overwrites the counter, so it shows the last open; with the single
        // iteration set below, that is the only one.
        state.counters["peak_MiB"] = open.peakMiB;
        if (!open.ok) state.SkipWithError("the open failed");
    }
}

void BM_PeakXlsxFullGrid(benchmark::State& state) {
    // The file is made before the child is started, so building and compressing it is not part of
    // the measured time.
    static const std::string path = WriteXlsxFullGrid();
    PeakOfOpen(state, path);
}
void BM_PeakXlsxSharedStrings(benchmark::State& state) {
    static const std::string path = WriteXlsxSharedStrings();
    PeakOfOpen(state, path);
}
void BM_PeakOdsFullGrid(benchmark::State& state) {
    static const std::string path = WriteOdsFullGrid();
    PeakOfOpen(state, path);
}
void BM_PeakCsvLongName(benchmark::State& state) {
    static const std::string path = WriteCsvLongName();
    PeakOfOpen(state, path);
}

// A single iteration is fixed, so the library does not repeat these large opens to steady the
// time.
BENCHMARK(BM_PeakXlsxFullGrid)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakXlsxSharedStrings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakOdsFullGrid)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakCsvLongName)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of the arguments, so it must come before the run for a
    // filter to have effect.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Only after the last benchmark, since the static paths point into this folder and are used
    // again without the files being rewritten.
    std::filesystem::remove_all(Folder());
    return 0;
}
