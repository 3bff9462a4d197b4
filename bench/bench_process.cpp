// Whole processes, as the user starts them: the program from its entry to the main window
// shown and the first turn of its event loop; the started program and whole Generator runs
// (start, text import, period dialog, «Генератор» with auto-save) through tetrad-drive, with
// their peak memory; and the large notebook paired, run for run, with a bare C program that
// writes the same cells with libxlsxwriter; a jobs run saved to the disk beside the same run
// saved to memory. TETRAD_BENCH_PROGRAMS names another build folder
// whose app/tetrad and drive/tetrad-drive to time instead of this build's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ProgramsDir() {
    const char* other = std::getenv("TETRAD_BENCH_PROGRAMS");
    return other && *other ? fs::path(other) : fs::path(TETRAD_BINARY_DIR);
}

// A folder of its own for the benchmark's files, removed at the program's end.
class WorkFolder {
public:
    WorkFolder()
        : path_(fs::temp_directory_path() / ("bench_process-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~WorkFolder() { fs::remove_all(path_); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // A new empty folder below it.
    fs::path fresh(const std::string& name) const {
        fs::remove_all(path_ / name);
        fs::create_directories(path_ / name);
        return path_ / name;
    }
    fs::path file(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

const WorkFolder& Work() {
    static const WorkFolder folder;
    return folder;
}

struct ProcessRun {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time, of the program and the children it waited for
    double peakMiB = 0;
    bool succeeded = false;
};

// Runs a program to its end with the environment given added to ours; its time from start to
// end, its processor time, its peak resident memory, whether it ended with status 0. Output goes to
// /dev/null.
ProcessRun Run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> envText(extraEnv);
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    std::vector<char*> args, env;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : envText)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMiB = double(usage.ru_maxrss) / 1024;
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

const std::vector<std::string> Offscreen = {"QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8"};

// 1000 cheap goods, prices from 0.5 to 5 in whole cents, as "name|price" lines.
fs::path GoodsFile() {
    const fs::path path = Work().file("goods.txt");
    if (fs::exists(path)) return path;
    std::ofstream out(path);
    for (int i = 0; i < 1000; ++i) {
        char price[32];
        std::snprintf(price, sizeof price, "%.2f", 0.5 + 4.5 * i / 999);
        std::string text = price;
        std::replace(text.begin(), text.end(), '.', ',');
        out << "Товар хозяйственный №" << i + 1 << '|' << text << '\n';
    }
    return path;
}

// A tetrad-drive script in the folder `dir`, run there; `steps` follow the start.
fs::path Script(const fs::path& dir, const std::string& today, const std::string& steps) {
    const fs::path path = dir / "script";
    std::ofstream(path) << "today " << today << "\ncwd " << dir.string()
                        << "\nlocale ru_RU\nstart\n"
                        << steps;
    return path;
}

// The Generator's steps: the goods imported, the period (through the dialog when it is given),
// the texts, the seed, «Генератор».
std::string GeneratorSteps(const std::string& begin, const std::string& end, const std::string& sum,
                           const std::string& share, const std::string& seed) {
    std::string steps = "set txtE " + GoodsFile().string() + "\nclick expTXTdxfCB\n";
    if (!begin.empty()) {
        steps +=
            "click SPdxfCB\npick BegDTP " + begin + "\npick EndDTP " + end + "\nclick ApplayB\n";
    }
    if (!sum.empty()) steps += "set SE " + sum + "\nset DE " + share + "\n";
    return steps + "seed " + seed + "\nclick GdxfCB\n";
}

// The whole of a leap year, every day trading.
std::string LargeSteps() {
    return GeneratorSteps("2024-01-01", "2024-12-31", "258000", "1", "4242");
}

ProcessRun Drive(const fs::path& script) {
    return Run({(ProgramsDir() / "drive/tetrad-drive").string(), script.string()}, Offscreen);
}

// The notebook a run saved in its folder.
fs::path SavedNotebook(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".xls") return entry.path();
    }
    return {};
}

// The cells of a saved workbook in the C program's input format; the count of cells.
std::int64_t WriteCells(const fs::path& workbook, const fs::path& cells) {
    const std::shared_ptr<sheet::Workbook> book = xls::LoadWorkbook(workbook.string());
    std::ofstream out(cells);
    out.precision(17);
    std::int64_t count = 0;
    for (int i = 0; i < book->sheetCount(); ++i) {
        out << "S\t" << book->sheet(i).name() << '\n';
        book->sheet(i).forEachCell([&](int row, int col, const sheet::CellValue& value,
                                       const sheet::CellFormat&) {
            using Type = sheet::CellValue::Type;
            if (value.empty()) return;
            const char kind = value.type == Type::Text ? 'T' : value.type == Type::Date ? 'D' : 'N';
            out << kind << '\t' << row - 1 << '\t' << col - 1 << '\t';
            if (kind == 'T') {
                out << value.text;
            } else {
                out << value.number;
            }
            out << '\n';
            ++count;
        });
    }
    return count;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_ProgramStart(benchmark::State& state) {
    std::vector<std::string> env = Offscreen;
    env.push_back("LD_PRELOAD=" + std::string(FIRST_TURN_EXIT));
    ProcessRun run;
    for (auto _ : state) {
        run = Run({(ProgramsDir() / "app/tetrad").string()}, env);
        if (!run.succeeded) state.SkipWithError("the program did not start");
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MiB"] = run.peakMiB;
}
BENCHMARK(BM_ProgramStart)->UseManualTime()->Unit(benchmark::kMillisecond);

// The started program, its main window shown.
ProcessRun StartedProgram() {
    return Drive(Script(Work().fresh("started"), "2025-06-01", ""));
}

// The started program with the goods imported, as the Generator finds it, with the library
// the notebook is saved with loaded: the baseline of the notebooks' memory.
ProcessRun ProgramWithGoods() {
    return Drive(Script(Work().fresh("goods"), "2025-06-01",
                        "set txtE " + GoodsFile().string() + "\nclick expTXTdxfCB\n"));
}

void BM_StartedProgram(benchmark::State& state) {
    ProcessRun run;
    for (auto _ : state) {
        run = StartedProgram();
        if (!run.succeeded) state.SkipWithError("tetrad-drive failed");
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MiB"] = run.peakMiB;
}
BENCHMARK(BM_StartedProgram)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole Generator run; peak_MiB is its peak memory, added_MiB what it adds to that of the
// program with the goods imported.
void GeneratorProcess(benchmark::State& state, const std::string& today, const std::string& steps) {
    const double startedPeak = ProgramWithGoods().peakMiB;
    ProcessRun run;
    for (auto _ : state) {
        const fs::path dir = Work().fresh("notebook");
        run = Drive(Script(dir, today, steps));
        if (!run.succeeded || SavedNotebook(dir).empty()) {
            state.SkipWithError("the Generator run saved no notebook");
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MiB"] = run.peakMiB;
    state.counters["added_MiB"] = run.peakMiB - startedPeak;
}

void BM_DefaultNotebookProcess(benchmark::State& state) {
    GeneratorProcess(state, "2025-06-01", GeneratorSteps("", "", "", "", "20250101"));
}
BENCHMARK(BM_DefaultNotebookProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LargeNotebookProcess(benchmark::State& state) {
    GeneratorProcess(state, "2025-06-01", LargeSteps());
}
BENCHMARK(BM_LargeNotebookProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

// Pairs of runs, ours then the C program's on the cells our run saved; the time is ours, the
// counters the medians of both and of the ratio per pair, and both peaks.
void BM_LargeNotebookBesideLibxlsxwriter(benchmark::State& state) {
    const fs::path dir = Work().fresh("paired");
    const fs::path script = Script(dir, "2025-06-01", LargeSteps());
    const fs::path cells = Work().file("cells.txt");
    const fs::path xlsx = Work().file("cells.xlsx");
    const std::string writer = fs::path(XLSXWRITER_CELLS).string();
    std::vector<double> ours, theirs, ratios;
    double ourPeak = 0, theirPeak = 0;
    std::int64_t cellCount = 0;
    for (auto _ : state) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".xls") fs::remove(entry.path());
        }
        const ProcessRun our = Drive(script);
        const fs::path saved = SavedNotebook(dir);
        if (!our.succeeded || saved.empty()) {
            state.SkipWithError("the Generator run saved no notebook");
            break;
        }
        if (cellCount == 0) cellCount = WriteCells(saved, cells);
        const ProcessRun their = Run({writer, cells.string(), xlsx.string()}, {});
        if (!their.succeeded) {
            state.SkipWithError("the libxlsxwriter program failed");
            break;
        }
        state.SetIterationTime(our.seconds);
        ours.push_back(our.seconds * 1000);
        theirs.push_back(their.seconds * 1000);
        ratios.push_back(our.seconds / their.seconds);
        ourPeak = our.peakMiB;
        theirPeak = their.peakMiB;
    }
    state.counters["cells"] = double(cellCount);
    state.counters["ours_ms"] = Median(ours);
    state.counters["libxlsxwriter_ms"] = Median(theirs);
    state.counters["ratio"] = Median(ratios);
    state.counters["ours_peak_MiB"] = ourPeak;
    state.counters["libxlsxwriter_peak_MiB"] = theirPeak;
}
BENCHMARK(BM_LargeNotebookBesideLibxlsxwriter)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

// A jobs run of 1000 default notebooks on one processor, saved to the disk (the temporary
// folder) and to a memory-backed folder (/dev/shm), in pairs one after the other: the time is
// the disk's, the counters the medians of both, of their processor times and of the ratio per
// pair. The notebooks' syncs wait on the disk, the processor time stays the same.
void BM_JobsOnDiskBesideMemory(benchmark::State& state) {
    constexpr int Jobs = 1000;
    const fs::path memoryRoot =
        fs::path("/dev/shm") / ("bench_process-" + std::to_string(getpid()));
    cpu_set_t usable;
    sched_getaffinity(0, sizeof usable, &usable);
    int processor = 0;
    while (!CPU_ISSET(processor, &usable))
        ++processor;
    const std::string goods = GoodsFile().string();
    // A fresh folder holding the jobs file, its notebooks to be saved beside it.
    auto prepare = [&](const fs::path& dir) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream jobs(dir / "jobs.csv");
        jobs << "goods;from;to;sum;share;seed;out\n";
        for (int i = 0; i < Jobs; ++i)
            jobs << goods << ";01.01.2025;22.09.2025;20000;0,6;" << i << ';' << i << ".xls\n";
        return (dir / "jobs.csv").string();
    };
    auto jobsRun = [&](const std::string& jobs) {
        return Run({"/usr/bin/taskset", "-c", std::to_string(processor),
                    (ProgramsDir() / "app/tetrad").string(), "--notebook", "--jobs", jobs},
                   Offscreen);
    };
    std::vector<double> disk, memory, diskCpu, memoryCpu, ratios;
    for (auto _ : state) {
        const ProcessRun onDisk = jobsRun(prepare(Work().file("jobs")));
        const ProcessRun inMemory = jobsRun(prepare(memoryRoot));
        if (!onDisk.succeeded || !inMemory.succeeded) {
            state.SkipWithError("a jobs run failed");
            break;
        }
        state.SetIterationTime(onDisk.seconds);
        disk.push_back(onDisk.seconds * 1000);
        memory.push_back(inMemory.seconds * 1000);
        diskCpu.push_back(onDisk.cpuSeconds * 1000);
        memoryCpu.push_back(inMemory.cpuSeconds * 1000);
        ratios.push_back(onDisk.seconds / inMemory.seconds);
    }
    fs::remove_all(memoryRoot);
    state.counters["disk_ms"] = Median(disk);
    state.counters["memory_ms"] = Median(memory);
    state.counters["disk_cpu_ms"] = Median(diskCpu);
    state.counters["memory_cpu_ms"] = Median(memoryCpu);
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_JobsOnDiskBesideMemory)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
