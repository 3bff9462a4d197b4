// Opening a price list of 10000 rows of three columns (name, unit, price) as "Open" does, in
// each kind it reads: .xls written by our writer, .xlsx by libxlsxwriter, .ods as a zip of its
// content part, and delimited text.

#include <benchmark/benchmark.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "spreadsheet/WorkbookFiles.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"

namespace {

// Shared by the four writers, so the timings of the four kinds compare the same amount of data.
constexpr int Rows = 10000;

// Numbering from 1 makes the 10000 names all distinct, so no reader gains from repeated names. The
// unit column is the opposite case: one text in every row.
std::string Name(int row) {
    return "Товар «Пример» №" + std::to_string(row);
}

// Prices climb in steps of 0.25 and start over every 977 rows: row 1 gives 10.25, row 976 gives
// 254, row 977 gives 10 again. Quarters are exact in binary, so the decimal text in the .ods and
// delimited files stands for the same number as the double in the other two.
double Price(int row) {
    return 10 + row % 977 * 0.25;
}

// The folder is made on the first call and its path kept for later ones; the process id in the
// name keeps runs at the same time apart. main removes it.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("tetrad-bench-prices-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string WriteXls() {
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet("Прайс");
    // The model counts rows and columns from 1.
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
    // libxlsxwriter counts rows from 0, hence row + 1 below to get the same names and prices as in
    // the other files.
    for (int row = 0; row < Rows; ++row) {
        worksheet_write_string(sheet, row, 0, Name(row + 1).c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, "шт", nullptr);
        worksheet_write_number(sheet, row, 2, Price(row + 1), nullptr);
    }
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
        const std::string price = std::to_string(Price(row));
        // The name goes into the XML unescaped, which works because Name yields no & or <. The
        // price is written twice, as the cell's value and as its shown text.
        content += "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>" +
                   Name(row) +
                   "</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
                   "<text:p>шт</text:p></table:table-cell><table:table-cell "
                   "office:value-type=\"float\" office:value=\"" +
                   price + "\"><text:p>" + price + "</text:p></table:table-cell></table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    const std::string mimetype = "application/vnd.oasis.opendocument.spreadsheet";
    const std::string path = (Folder() / "prices.ods").string();
    GsfOutput* sink = gsf_output_stdio_new(path.c_str(), nullptr);
    GsfOutfile* zip = gsf_outfile_zip_new(sink, nullptr);
    struct Member {
        const char* name;
        const std::string& text;
        GsfZipCompressionMethod level;
    };
    // OpenDocument packages put the mimetype member first and uncompressed, so the order and the
    // stored method matter here.
    for (const Member& m : {Member{"mimetype", mimetype, GSF_ZIP_STORED},
                            Member{"content.xml", content, GSF_ZIP_DEFLATED}}) {
        const auto& [name, text, level] = m;
        GsfOutput* member =
            gsf_outfile_new_child_full(zip, name, FALSE, "compression-level", level, nullptr);
        gsf_output_write(member, text.size(), reinterpret_cast<const guint8*>(text.data()));
        // Each member is finished before the next one starts, and the zip is closed only after
        // both, since its directory of members comes at the end.
        gsf_output_close(member);
        g_object_unref(member);
    }
    gsf_output_close(GSF_OUTPUT(zip));
    g_object_unref(zip);
    g_object_unref(sink);
    return path;
}

std::string WriteCsv() {
    const std::string path = (Folder() / "prices.csv").string();
    std::ofstream out(path, std::ios::binary);
    for (int row = 1; row <= Rows; ++row) {
        std::string price = std::to_string(Price(row));
        // A decimal comma, as in 10,250000 for row 1; the fields are therefore split by
        // semicolons.
        price[price.find('.')] = ',';
        out << '"' << Name(row) << "\";шт;" << price << "\r\n";
    }
    return path;
}

void Open(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        // The workbook is read and dropped inside the loop, so the time covers freeing it too.
        spreadsheet::ReadWorkbook read = spreadsheet::ReadWorkbookFile(path);
        benchmark::DoNotOptimize(read.book->sheet(0).lastRow());
    }
}

void BM_OpenXls(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; the
    // static writes the file once, before the timed loop.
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

BENCHMARK(BM_OpenXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCsv)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Done after the last benchmark, as the files are reused between calls.
    std::filesystem::remove_all(Folder());
    return 0;
}
