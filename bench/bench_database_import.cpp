// Importing a goods table of 10000 rows through the database layer, for each table format:
// the connect step, the open step and the rows read into the goods list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "goods/DatabaseImport.h"
#include "platform/CodePage.h"
#include "tests/database/TableWriters.h"

namespace {

// Both the number of rows written and the number each import must yield.
constexpr int Rows = 10000;

// One folder of 10000-row tables in each format, made once and removed at exit.
class Tables {
public:
    // Writes the same rows in three formats. The process number in the folder's name keeps two
    // runs at the same time from overwriting or removing each other's tables.
    Tables()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tetrad-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        TableRows rows;
        std::vector<std::string> inserts = {"create table goods (name text, price real)"};
        for (int i = 0; i < Rows; ++i) {
            // The rows for Paradox and dBASE carry names in code page 1251, whereas the SQLite
            // statements below use the literal unconverted. The longest name, with 9999, takes 16
            // bytes, well within the 40 of the name columns.
            std::string name =
                UnicodeToCp1251(QString::fromUtf8("Товар номер ")) + std::to_string(i);
            // Steps of a quarter need just two decimals, which the dBASE column keeps: row 0 costs
            // 10 and row 9999 costs 2509.75.
            double price = 10 + i * 0.25;
            rows.push_back({name, price});
            inserts.push_back("insert into goods values ('Товар номер " + std::to_string(i) +
                              "', " + std::to_string(price) + ")");
        }
        WriteParadoxTable(folder_ / "goods.db", 1251,
                          {{UnicodeToCp1251(QString::fromUtf8("Название")), pxfAlpha, 40},
                           {UnicodeToCp1251(QString::fromUtf8("Цена")), pxfNumber, 8}},
                          rows);
        WriteDbaseTable(folder_ / "goods.dbf", "LDID/201",
                        {{"NAME", 'C', 40}, {"PRICE", 'N', 12, 2}}, rows);
        WriteSqliteDatabase(folder_ / "goods.sqlite", inserts);
    }
    ~Tables() { std::filesystem::remove_all(folder_); }

    std::string path(const char* fileName) const { return (folder_ / fileName).string(); }

private:
    std::filesystem::path folder_;
};

const Tables& SharedTables() {
    // Built on the first call. ImportTable makes that call before its timed loop, so writing the
    // tables is not measured.
    static const Tables tables;
    return tables;
}

void ImportTable(benchmark::State& state, const char* fileName) {
    const std::string path = SharedTables().path(fileName);
    // One list serves all iterations. The count check below passes on the second one only if the
    // import starts the list over instead of adding to it.
    auto list = std::make_unique<Goods>();
    for (auto _ : state) {
        // Made anew each time so that connecting is part of the measurement. The query is declared
        // after the database and so is destroyed before it.
        Database database;
        Query query;
        query.SetDatabase(&database);
        if (!ConnectDatabase(database, "STANDARD", path)) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("connect step failed");
            break;
        }
        OpenDatabaseTable(query, path);
        ImportDatabaseRows(
            query, *list, [] { return 0; }, [] { return 1; });
        if (list->Count != Rows) {
            state.SkipWithError("not every row imported");
            break;
        }
    }
    // Counted in rows, so the reported rate is rows per second, not imports.
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The file names must match those written by the Tables constructor.
BENCHMARK_CAPTURE(ImportTable, Paradox, "goods.db")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTable, dBASE, "goods.dbf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTable, SQLite, "goods.sqlite")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
