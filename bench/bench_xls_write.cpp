// Writing a workbook of 100000 cells: our .xls writer through SaveWorkbook, beside a bare
// libxlsxwriter writing the same cells to an .xlsx file.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <vector>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"

namespace {

constexpr int Rows = 20000;  // of five cells each, as the notebook's rows

// The cells of one notebook row: date, goods name, quantity, price, sum.
struct Row {
    // Serial day number, with the time of day as its fraction.
    double date;
    // Points into the vector that Names() keeps; that vector is never changed once built, so the
    // pointer holds to the end of the program.
    const std::string* name;
    int quantity;
    double price;
    double sum;
};

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (int i = 0; i < 300; ++i)
            result.push_back("Товар «Пример» №" + std::to_string(i));
        return result;
    }();
    return names;
}

// Built on the first call and kept, so both benchmarks write the same cells and later calls cost
// nothing.
const std::vector<Row>& Rows100k() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> result;
        for (int i = 0; i < Rows; ++i) {
            // Runs from 10 to 34 in quarters, which a double holds exactly: row 5 has price 11.25,
            // quantity 6 and sum 67.5.
            const double price = 10 + (i % 97) * 0.25;
            const int quantity = 1 + i % 7;
            // The date moves on one day every 60 rows, so row 90 gets 38354.5. As 7 and 300 share
            // no factor, the names repeat only after all 300 have come up.
            result.push_back({38353 + i / 60.0, &Names()[(i * 7) % Names().size()], quantity, price,
                              price * quantity});
        }
        return result;
    }();
    return rows;
}

// The process id keeps two runs at the same time from writing to one file.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string(name) + "-" + std::to_string(getpid())))
        .string();
}

// The book is filled before the timed loop, so the figure is that of SaveWorkbook alone.
void SaveWorkbook100k(benchmark::State& state) {
    sheet::Workbook book;
    auto& s = book.addSheet("Январь");
    // Rows and columns are numbered from 1 here, from 0 in the libxlsxwriter calls below.
    int r = 1;
    for (const Row& row : Rows100k()) {
        s.setValue(r, 1, sheet::CellValue::Date(row.date));
        s.setValue(r, 2, sheet::CellValue::Text(*row.name));
        s.setValue(r, 3, sheet::CellValue::Int(row.quantity));
        s.setValue(r, 4, sheet::CellValue::Double(row.price));
        s.setValue(r, 5, sheet::CellValue::Double(row.sum));
        ++r;
    }
    const std::string path = TempPath("bench.xls");
    for (auto _ : state)
        xls::SaveWorkbook(book, path);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Rows * 5);
}
BENCHMARK(SaveWorkbook100k)->Unit(benchmark::kMillisecond);

// Unlike the benchmark above, this one times handing over the cells too, as each pass builds a new
// workbook.
void Xlsxwriter100k(benchmark::State& state) {
    const std::string path = TempPath("bench.xlsx");
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Январь");
        lxw_format* date = workbook_add_format(workbook);
        format_set_num_format(date, "DD.MM.YYYY");
        lxw_row_t r = 0;
        for (const Row& row : Rows100k()) {
            worksheet_write_number(sheet, r, 0, row.date, date);
            worksheet_write_string(sheet, r, 1, row.name->c_str(), nullptr);
            worksheet_write_number(sheet, r, 2, row.quantity, nullptr);
            worksheet_write_number(sheet, r, 3, row.price, nullptr);
            worksheet_write_number(sheet, r, 4, row.sum, nullptr);
            ++r;
        }
        // Closing is what assembles the file and frees the workbook with its sheet and format, so
        // write errors show up here.
        if (workbook_close(workbook) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Rows * 5);
}
BENCHMARK(Xlsxwriter100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
