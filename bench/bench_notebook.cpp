// A whole Generator run: the notebook made through automation in a shown application window
// (offscreen) and saved, beside the same cells written straight into a workbook model and saved
// by the .xls writer. Both draw the same plan and day sales from the same seed in the same
// order, so both files hold the same workbook; the straight benchmark checks that once before
// it is timed. Then the same notebooks exported as PDF and saved as .xlsx (beside libxlsxwriter
// writing the same cells by itself) and as .ods.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "bench/QtBenchmarkMain.h"
#include "goods/Goods.h"
#include "notebook/DaySales.h"
#include "notebook/MonthNames.h"
#include "notebook/Notebook.h"
#include "notebook/PeriodFigures.h"
#include "notebook/SalesPlan.h"
#include "notebook/SalesTotals.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/objects/Component.h"
#include "spreadsheet/objects/SaveFormats.h"
#include "spreadsheet/xls/XlsFile.h"

namespace {

constexpr int GoodsCount = 1000;

// The temporary folder the notebooks are saved in, removed with them at the program's end.
class SaveFolder {
public:
    SaveFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("bench_notebook-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~SaveFolder() { std::filesystem::remove_all(path_); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // A folder of its own below it, made on first use.
    std::string dir(const std::string& name) const {
        std::filesystem::create_directories(path_ / name);
        return (path_ / name).string();
    }

private:
    std::filesystem::path path_;
};

const SaveFolder& Folder() {
    static const SaveFolder folder;
    return folder;
}

// A notebook to make: its period, its two texts, the price range of its goods and the seed of
// its draws.
struct NotebookCase {
    TDateTime begDate;
    TDateTime endDate;
    const char* sumText;
    const char* shareText;
    double lowestPrice;
    double highestPrice;
    std::uint32_t seed;
};

// The default period of a common year, the default texts, goods from 0.5 to 500.
NotebookCase DefaultCase() {
    return {.begDate = EncodeDate(2025, 1, 1),
            .endDate = EncodeDateTime(2025, 9, 22, 23, 59, 59, 999),
            .sumText = "20000",
            .shareText = "0,6",
            .lowestPrice = 0.5,
            .highestPrice = 500,
            .seed = 20250101};
}

// The whole of a leap year, every day trading, cheap goods: twelve pages of 366 days.
NotebookCase LargeCase() {
    return {.begDate = EncodeDate(2024, 1, 1),
            .endDate = EncodeDateTime(2024, 12, 31, 23, 59, 59, 999),
            .sumText = "258000",
            .shareText = "1",
            .lowestPrice = 0.5,
            .highestPrice = 5,
            .seed = 4242};
}

NotebookInputs InputsOf(const NotebookCase& c, const std::string& workDir) {
    NotebookInputs inputs;
    inputs.BegDate = c.begDate;
    inputs.EndDate = c.endDate;
    inputs.SumText = c.sumText;
    inputs.ShareText = c.shareText;
    inputs.AutoSave = true;
    inputs.WorkDir = workDir;
    inputs.Settings = FormatSettings::Russian();
    return inputs;
}

// `count` goods with prices spread evenly over the case's range, in whole cents, named in turn
// by `names` distinct names (all distinct by default).
std::unique_ptr<Goods> GoodsOf(const NotebookCase& c, int count = GoodsCount, int names = 0) {
    if (names == 0) names = count;
    auto list = std::make_unique<Goods>();
    list->Count = count;
    for (int i = 0; i < count; ++i) {
        const double price = c.lowestPrice + (c.highestPrice - c.lowestPrice) * i / (count - 1);
        list->Names[i] = "Товар хозяйственный №" + std::to_string(i % names + 1);
        list->Prices[i] = std::round(price * 100) / 100;
    }
    return list;
}

// The notebook's layout, written into the model as the automation run puts it.
constexpr int Centre = sheet::AlignCenter;
constexpr int LightGrey = 12632256;
constexpr int ContinuousLine = 1;
constexpr std::array<double, 5> ColumnWidths = {20, 50, 7, 8, 12};
constexpr std::array<const char*, 5> Headings = {"Место", "Наименование товара", "Кол-во", "Цена",
                                                 "Сумма, руб"};

template <typename Edit>
void EditRow(sheet::Worksheet& sheet, int row, Edit&& edit) {
    for (int col = 1; col <= 5; ++col)
        sheet.editFormat(row, col, edit);
}

void PrepareSheet(sheet::Worksheet& sheet) {
    for (int c = 1; c <= int(ColumnWidths.size()); ++c)
        sheet.setColumnWidth(c, ColumnWidths[c - 1]);
    sheet.merge({1, 1, 1, 5});
    sheet.setValue(1, 1, sheet::CellValue::Text(sheet.name()));
    EditRow(sheet, 1, [](sheet::CellFormat& f) {
        f.size = 12;
        f.bold = true;
        f.hAlign = Centre;
        f.vAlign = Centre;
    });
    sheet.setRowHeight(1, 30);
    sheet.setPrintTitles(sheet::RowSpan{1, 2});
    for (int c = 1; c <= int(Headings.size()); ++c)
        sheet.setValue(2, c, sheet::CellValue::Text(Headings[c - 1]));
    EditRow(sheet, 2, [](sheet::CellFormat& f) {
        f.fillColor = LightGrey;
        f.hAlign = Centre;
    });
}

int WriteDaySales(sheet::Worksheet& sheet, int row, const DaySales& sales) {
    for (const SaleLine& line : sales.Lines) {
        sheet.setText(row, 2, line.Name);
        sheet.setNumber(row, 3, sheet::CellValue::Type::Int, line.Quantity);
        sheet.setNumber(row, 4, sheet::CellValue::Type::Double, line.UnitPrice);
        sheet.setNumber(row, 5, sheet::CellValue::Type::Double, line.Sum);
        ++row;
    }
    sheet.setNumber(row, 5, sheet::CellValue::Type::Double, sales.Total);
    return row + 1;
}

// The notebook's workbook without the automation layer, drawn as MakeNotebook draws it.
std::unique_ptr<sheet::Workbook> StraightNotebook(const NotebookInputs& inputs, const Goods& list,
                                                  RandomGenerator& random) {
    const PeriodFigures figures = ComputePeriodFigures(inputs.BegDate, inputs.EndDate);
    auto book = std::make_unique<sheet::Workbook>();
    for (int page = 1; page <= figures.PageCount; ++page) {
        PrepareSheet(book->addSheet(std::string(MonthNames[figures.MonthOfPage(page) - 1])));
    }

    const SalesPlan plan = MakeSalesPlan(inputs.BegDate, inputs.EndDate, inputs.SumText,
                                         inputs.ShareText, inputs.Settings, random);
    SalesTotals totals;
    int row = 3;
    for (int page = 1; page <= figures.PageCount; ++page) {
        sheet::Worksheet& sheet = book->sheet(page - 1);
        row = 3;
        for (const TradingDay& day : PageDays(plan, figures.MonthOfPage(page))) {
            sheet.setNumber(row, 1, sheet::CellValue::Type::Date, day.Date);
            const DaySales sales = MakeDaySales(plan.DailyTarget, list, random);
            row = WriteDaySales(sheet, row, sales);
            totals.AddDay(sales);
        }
        sheet.setText(row, 2, "Всего за месяц:");
        sheet.setNumber(row, 5, sheet::CellValue::Type::Double, totals.EndMonth());
    }

    sheet::Worksheet& last = book->sheet(book->sheetCount() - 1);
    ++row;
    last.editFormat(row, 2, [](sheet::CellFormat& f) { f.bold = true; });
    last.editFormat(row, 5, [](sheet::CellFormat& f) { f.bold = true; });
    last.setText(row, 2, "Итого за период:");
    last.setNumber(row, 5, sheet::CellValue::Type::Double, totals.PeriodTotal());
    EditRow(last, 2, [](sheet::CellFormat& f) {
        f.fontName = "Verdana";
        f.size = 8;
        f.borders.fill(ContinuousLine);
    });
    return book;
}

// The cells of the workbook that hold a value.
std::int64_t ValueCells(const sheet::Workbook& book) {
    std::int64_t count = 0;
    for (int i = 0; i < book.sheetCount(); ++i) {
        book.sheet(i).forEachCell(
            [&count](int, int, const sheet::CellValue& value, const sheet::CellFormat&) {
                if (!value.empty()) ++count;
            });
    }
    return count;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One Generator run through automation, saved, and one straight write of the same cells, saved.
void MakeOneNotebook(const NotebookInputs& inputs, const Goods& list, std::uint32_t seed) {
    SetRandomSeedOverride(seed);
    RandomGenerator random;
    MakeNotebook(inputs, list, random);
    QCoreApplication::processEvents();
}
void WriteOneStraight(const NotebookInputs& inputs, const Goods& list, const std::string& path,
                      std::uint32_t seed) {
    SetRandomSeedOverride(seed);
    RandomGenerator random;
    const std::unique_ptr<sheet::Workbook> book = StraightNotebook(inputs, list, random);
    xls::SaveWorkbook(*book, path);
}

void MakeNotebookThroughAutomation(benchmark::State& state, const NotebookCase& c,
                                   const std::string& workDir, int goodsCount = GoodsCount) {
    const NotebookInputs inputs = InputsOf(c, workDir);
    const std::unique_ptr<Goods> list = GoodsOf(c, goodsCount);
    for (auto _ : state)
        MakeOneNotebook(inputs, *list, c.seed);
}

void WriteNotebookStraight(benchmark::State& state, const NotebookCase& c,
                           const std::string& workDir) {
    const NotebookInputs inputs = InputsOf(c, workDir);
    const std::unique_ptr<Goods> list = GoodsOf(c);
    const std::string path = NotebookFileName(inputs);

    // Both ways give the same file, byte for byte.
    const NotebookInputs check = InputsOf(c, Folder().dir("check"));
    SetRandomSeedOverride(c.seed);
    RandomGenerator checkRandom;
    MakeNotebook(check, *list, checkRandom);
    QCoreApplication::processEvents();
    const std::string automationFile = FileBytes(NotebookFileName(check));

    for (auto _ : state)
        WriteOneStraight(inputs, *list, path, c.seed);
    if (FileBytes(path) != automationFile) {
        state.SkipWithError("the straight write and the automation run saved different files");
    }
    SetRandomSeedOverride(c.seed);
    RandomGenerator random;
    state.counters["cells"] = double(ValueCells(*StraightNotebook(inputs, *list, random)));
}

void BM_DefaultNotebookThroughAutomation(benchmark::State& state) {
    MakeNotebookThroughAutomation(state, DefaultCase(), Folder().dir("default-automation"));
}
BENCHMARK(BM_DefaultNotebookThroughAutomation)->Unit(benchmark::kMillisecond);

void BM_DefaultNotebookStraight(benchmark::State& state) {
    WriteNotebookStraight(state, DefaultCase(), Folder().dir("default-straight"));
}
BENCHMARK(BM_DefaultNotebookStraight)->Unit(benchmark::kMillisecond);

void BM_LargeNotebookThroughAutomation(benchmark::State& state) {
    MakeNotebookThroughAutomation(state, LargeCase(), Folder().dir("large-automation"));
}
BENCHMARK(BM_LargeNotebookThroughAutomation)->Unit(benchmark::kMillisecond);

void BM_LargeNotebookStraight(benchmark::State& state) {
    WriteNotebookStraight(state, LargeCase(), Folder().dir("large-straight"));
}
BENCHMARK(BM_LargeNotebookStraight)->Unit(benchmark::kMillisecond);

// The wall and processor time of one run, from the start of the process.
struct RunClocks {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = ProcessSeconds();

    static double ProcessSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }
};

// Two runs in turns, each timed on its own, in either order by turns; the ratios of the first's
// summed wall and processor times to the second's, each time divided by its run's `weight`.
// This host's speed drifts by much in seconds, which two separate benchmarks feel unequally;
// runs side by side share whatever speed it has.
template <typename First, typename Second>
void TimeInTurns(benchmark::State& state, First&& first, double firstWeight, Second&& second,
                 double secondWeight) {
    std::array<double, 2> wall{};
    std::array<double, 2> cpu{};
    auto timed = [&](int which) {
        const RunClocks start;
        if (which == 0) {
            first();
        } else {
            second();
        }
        const RunClocks end;
        const double weight = which == 0 ? firstWeight : secondWeight;
        wall[which] += std::chrono::duration<double>(end.wall - start.wall).count() / weight;
        cpu[which] += (end.cpu - start.cpu) / weight;
    };
    int turn = 0;
    for (auto _ : state) {
        const int begin = turn++ % 2;
        timed(begin);
        timed(1 - begin);
    }
    state.counters["wall_ratio"] = wall[0] / wall[1];
    state.counters["cpu_ratio"] = cpu[0] / cpu[1];
}

// The two large notebooks above: through automation over straight.
void BM_LargeNotebookAutomationOverStraight(benchmark::State& state) {
    const NotebookCase c = LargeCase();
    const NotebookInputs automationInputs = InputsOf(c, Folder().dir("paired-automation"));
    const NotebookInputs straightInputs = InputsOf(c, Folder().dir("paired-straight"));
    const std::unique_ptr<Goods> list = GoodsOf(c);
    const std::string path = NotebookFileName(straightInputs);
    TimeInTurns(
        state, [&] { MakeOneNotebook(automationInputs, *list, c.seed); }, 1,
        [&] { WriteOneStraight(straightInputs, *list, path, c.seed); }, 1);
}
BENCHMARK(BM_LargeNotebookAutomationOverStraight)->Unit(benchmark::kMillisecond);

// The large notebook through automation from a list of 1000 or of 10000 goods with the same
// price range: the days hold about as many lines (the cell counts differ by a few hundred), so
// the two should cost the same per cell, though the larger list gives some 8,700 distinct
// names against 1000.
void BM_LargeNotebookOfGoods(benchmark::State& state) {
    const NotebookCase c = LargeCase();
    const int count = int(state.range(0));
    const std::string workDir = Folder().dir("goods-" + std::to_string(count));
    MakeNotebookThroughAutomation(state, c, workDir, count);
    SetRandomSeedOverride(c.seed);
    RandomGenerator random;
    const auto cells =
        double(ValueCells(*StraightNotebook(InputsOf(c, workDir), *GoodsOf(c, count), random)));
    state.counters["cells"] = cells;
    state.counters["per_cell"] = benchmark::Counter(
        cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LargeNotebookOfGoods)
    ->ArgName("goods")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The large notebook through automation from 10000 goods over the same from 1000, in turns,
// each time per cell. The 10000 goods have 10000 distinct names, or take 1000 names in turn:
// then both notebooks hold about as many distinct texts, and what is left of the difference is
// what the longer list itself costs.
void BM_LargeNotebookOf10000GoodsOver1000(benchmark::State& state) {
    const NotebookCase c = LargeCase();
    std::array<NotebookInputs, 2> inputs;
    std::array<std::unique_ptr<Goods>, 2> lists;
    std::array<double, 2> cells{};
    for (int i = 0; i < 2; ++i) {
        const int count = i == 0 ? 10000 : 1000;
        inputs[i] = InputsOf(c, Folder().dir("paired-goods-" + std::to_string(count)));
        lists[i] = GoodsOf(c, count, i == 0 ? int(state.range(0)) : count);
        SetRandomSeedOverride(c.seed);
        RandomGenerator random;
        cells[i] = double(ValueCells(*StraightNotebook(inputs[i], *lists[i], random)));
    }
    TimeInTurns(
        state, [&] { MakeOneNotebook(inputs[0], *lists[0], c.seed); }, cells[0],
        [&] { MakeOneNotebook(inputs[1], *lists[1], c.seed); }, cells[1]);
}
BENCHMARK(BM_LargeNotebookOf10000GoodsOver1000)
    ->ArgName("names")
    ->Arg(10000)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// The straight notebook of a case, made once.
const sheet::Workbook& NotebookOf(const NotebookCase& c) {
    SetRandomSeedOverride(c.seed);
    RandomGenerator random;
    const std::unique_ptr<Goods> list = GoodsOf(c);
    static std::map<const char*, std::unique_ptr<sheet::Workbook>> made;
    auto& book = made[c.sumText];
    if (!book) book = StraightNotebook(InputsOf(c, Folder().dir("made")), *list, random);
    return *book;
}

void SaveAs(benchmark::State& state, const NotebookCase& c, spreadsheet::FileFormat format,
            const char* name) {
    const sheet::Workbook& book = NotebookOf(c);
    const std::string path = Folder().dir("formats") + "/" + name;
    for (auto _ : state)
        spreadsheet::WriteWorkbookFile(book, path, format, 0, FormatSettings::Russian());
    state.counters["cells"] = double(ValueCells(book));
}

// The notebook's cells written by libxlsxwriter alone: values, the date format on dates, the
// merged title, the column widths; no format of the workbook's own.
void BareXlsxwriter(benchmark::State& state, const NotebookCase& c) {
    const sheet::Workbook& book = NotebookOf(c);
    const std::string path = Folder().dir("formats") + "/bare.xlsx";
    for (auto _ : state) {
        lxw_workbook* out = workbook_new(path.c_str());
        lxw_format* date = workbook_add_format(out);
        format_set_num_format(date, "DD.MM.YYYY");
        for (int i = 0; i < book.sheetCount(); ++i) {
            const sheet::Worksheet& sheet = book.sheet(i);
            lxw_worksheet* ws = workbook_add_worksheet(out, sheet.name().c_str());
            for (const auto& [col, width] : sheet.columnWidths())
                worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr);
            worksheet_merge_range(ws, 0, 0, 0, 4, "", nullptr);
            sheet.forEachCell(
                [&](int r, int col, const sheet::CellValue& value, const sheet::CellFormat&) {
                    const auto row = lxw_row_t(r - 1);
                    const auto column = lxw_col_t(col - 1);
                    if (value.type == sheet::CellValue::Type::Text) {
                        worksheet_write_string(ws, row, column, value.text.c_str(), nullptr);
                    } else if (!value.empty()) {
                        worksheet_write_number(
                            ws, row, column, value.number,
                            value.type == sheet::CellValue::Type::Date ? date : nullptr);
                    }
                });
        }
        if (workbook_close(out) != LXW_NO_ERROR) state.SkipWithError("libxlsxwriter failed");
    }
    state.counters["cells"] = double(ValueCells(book));
}

void BM_DefaultNotebookPdf(benchmark::State& state) {
    SaveAs(state, DefaultCase(), spreadsheet::FileFormat::Pdf, "default.pdf");
}
BENCHMARK(BM_DefaultNotebookPdf)->Unit(benchmark::kMillisecond);

void BM_LargeNotebookPdf(benchmark::State& state) {
    SaveAs(state, LargeCase(), spreadsheet::FileFormat::Pdf, "large.pdf");
}
BENCHMARK(BM_LargeNotebookPdf)->Unit(benchmark::kMillisecond);

void BM_LargeNotebookXlsx(benchmark::State& state) {
    SaveAs(state, LargeCase(), spreadsheet::FileFormat::Xlsx, "large.xlsx");
}
BENCHMARK(BM_LargeNotebookXlsx)->Unit(benchmark::kMillisecond);

void BM_LargeNotebookBareXlsxwriter(benchmark::State& state) {
    BareXlsxwriter(state, LargeCase());
}
BENCHMARK(BM_LargeNotebookBareXlsxwriter)->Unit(benchmark::kMillisecond);

void BM_LargeNotebookOds(benchmark::State& state) {
    SaveAs(state, LargeCase(), spreadsheet::FileFormat::Ods, "large.ods");
}
BENCHMARK(BM_LargeNotebookOds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Every run makes and drops a whole workbook. Freed memory stays with the allocator for the
    // next run instead of going back to the system, where the next run would fault it in
    // afresh: otherwise a run pays for that or not by where its last block happened to lie, and
    // two ways of making the same cells could not be compared.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return RunBenchmarksWithQt(argc, argv);
}
