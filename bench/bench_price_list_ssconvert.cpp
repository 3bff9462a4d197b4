// Opening a price list of 10,000 and of 100,000 rows (a Cyrillic name, a unit, a price) as
// "Open" does, paired run for run with Gnumeric's ssconvert converting the same file to
// delimited text. The .xlsx, .ods and .xls files are Gnumeric's own, converted from one
// delimited text. Each iteration opens the file in a process forked for it (ours_ms, its peak
// resident memory peak_MiB, this program's few MiB included) and then runs ssconvert on it
// (ssconvert_ms); ratio is ours over ssconvert's for the whole run. Needs ssconvert on PATH.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/ChildOpen.h"

extern char** environ;

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = BenchFolder("tetrad-bench-ssconvert");
    return folder;
}

// ssconvert with `arguments`, in the C locale (numbers with "."), its output thrown away.
ChildRun Ssconvert(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {"ssconvert"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = {"LC_ALL=C.UTF-8"};
    for (char** v = environ; *v; ++v) {
        if (std::string_view(*v).substr(0, 7) != "LC_ALL=") variables.emplace_back(*v);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, "ssconvert", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return {};
    return WaitForChild(pid, start);
}

// The price list of `rows` rows as Gnumeric saves it with `exporter`, written once.
std::string PriceList(int rows, const std::string& extension, const std::string& exporter) {
    static std::map<std::string, std::string> made;
    const std::string name = "prices" + std::to_string(rows);
    const std::string key = name + extension;
    if (made.count(key)) return made[key];
    const auto csv = Folder() / (name + ".csv");
    if (!std::filesystem::exists(csv)) {
        std::ofstream out(csv, std::ios::binary);
        for (int row = 1; row <= rows; ++row) {
            out << "Товар «Пример» №" << row << ",шт," << 10 + row % 977 * 0.25 << "\n";
        }
    }
    const std::string path = (Folder() / key).string();
    if (!Ssconvert({"-T", exporter, csv.string(), path}).ok) return {};
    return made[key] = path;
}

void BesideSsconvert(benchmark::State& state, const char* extension, const char* exporter) {
    const int rows = int(state.range(0));
    const std::string path = PriceList(rows, extension, exporter);
    if (path.empty()) {
        state.SkipWithError("ssconvert could not write the price list");
        return;
    }
    const std::string out = (Folder() / "out.csv").string();
    double ours = 0, theirs = 0, peak = 0;
    for (auto _ : state) {
        const ChildRun open = OpenInChild(path);
        const ChildRun convert = Ssconvert({"-T", "Gnumeric_stf:stf_csv", path, out});
        if (!open.ok || !convert.ok) {
            state.SkipWithError(open.ok ? "ssconvert failed" : "the open failed");
            return;
        }
        state.SetIterationTime(open.seconds);
        ours += open.seconds;
        theirs += convert.seconds;
        peak = std::max(peak, open.peakMiB);
    }
    const double iterations = double(state.iterations());
    state.counters["ours_ms"] = ours / iterations * 1000;
    state.counters["ssconvert_ms"] = theirs / iterations * 1000;
    state.counters["ratio"] = ours / theirs;
    state.counters["peak_MiB"] = peak;
}

void BM_XlsxBesideSsconvert(benchmark::State& state) {
    BesideSsconvert(state, ".xlsx", "Gnumeric_Excel:xlsx2");
}
void BM_OdsBesideSsconvert(benchmark::State& state) {
    BesideSsconvert(state, ".ods", "Gnumeric_OpenCalc:odf");
}
void BM_XlsBesideSsconvert(benchmark::State& state) {
    BesideSsconvert(state, ".xls", "Gnumeric_Excel:excel_biff8");
}

#define PAIRED(name)                                                                \
    BENCHMARK(name)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit( \
        benchmark::kMillisecond)
PAIRED(BM_XlsxBesideSsconvert);
PAIRED(BM_OdsBesideSsconvert);
PAIRED(BM_XlsBesideSsconvert);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(Folder());
    return 0;
}
