#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <QProcess>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "tests/drive/TetradProcess.h"

// Runs of many jobs as a firm runs them: split into shards, fed on standard input, killed and
// resumed, read by programs through their JSON lines, their files synced once at the end.

namespace {

std::string Number(int row) {
    return (row < 10 ? "0" : "") + std::to_string(row);
}

// A jobs file of `rows` notebooks, each of its own month and seed, into books/ beside it, and
// the goods they take; returns the file's text.
std::string WriteJobs(const TempDir& dir, int rows) {
    dir.write("goods.txt", "Хлеб|25,5\nМолоко|60\nСоль|12\nЧай|99,9\n");
    std::filesystem::create_directories(dir.file("books"));
    std::string text = "goods;from;to;month;year;sum;share;seed;out\n";
    for (int row = 1; row <= rows; ++row)
        text += "goods.txt;;;" + std::to_string((row - 1) % 12 + 1) + ";2026;20000;0,6;" +
                std::to_string(row) + ";books/" + Number(row) + ".xls\n";
    dir.write("jobs.csv", text);
    return text;
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// jq's compact output for `filter` over `input`; an empty text when jq refuses the input.
std::string Jq(const TempDir& dir, const QString& filter, const std::string& input) {
    const ProgramRun run =
        RunCommand(dir.path(), {"jq", "-c", filter}, QByteArray::fromStdString(input));
    EXPECT_EQ(run.exitCode, 0) << run.err << input;
    return run.out;
}

// The notebooks in books/, and whether anything else is there.
std::set<std::string> Books(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("books")))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(JobsShards, EveryNotebookIsMadeOnceAndAsOneRunOnOneMachineMakesIt) {
    TempDir whole;
    const std::string jobs = WriteJobs(whole, 12);
    const ProgramRun one = RunTetrad(whole, {"--notebook", "--jobs", "jobs.csv", "--workers", "3"});
    ASSERT_EQ(one.exitCode, 0) << one.err;

    // The jobs file on standard input, its paths from --base-dir, run from another folder.
    TempDir parts;
    parts.write("goods.txt", ReadFileBytes(whole.file("goods.txt")));
    std::filesystem::create_directories(parts.file("books"));
    std::filesystem::create_directories(parts.file("elsewhere"));
    for (int part = 1; part <= 3; ++part) {
        SCOPED_TRACE(part);
        const ProgramRun run = RunCommand(
            parts.file("elsewhere"),
            {TETRAD_PROGRAM, "--notebook", "--jobs", "-", "--base-dir", Path(parts.path()),
             "--shard", QStringLiteral("%1/3").arg(part), "--progress", "json"},
            QByteArray::fromStdString(jobs));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string rows;
        for (int row = part; row <= 12; row += 3)
            rows += (rows.empty() ? "" : ",") + std::to_string(row);
        EXPECT_EQ(Jq(parts, "[inputs | .row // empty] | sort", "{}\n" + run.out),
                  "[" + rows + "]\n");
        EXPECT_EQ(Jq(parts, "select(has(\"row\") | not)", run.out),
                  "{\"done\":4,\"failed\":0,\"skipped\":0}\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(parts.file("elsewhere")));
    ASSERT_EQ(Books(parts), Books(whole));
    for (const std::string& name : Books(whole))
        EXPECT_EQ(ReadFileBytes(parts.file("books/" + name)),
                  ReadFileBytes(whole.file("books/" + name)))
            << name;

    // Standard input without --base-dir: the paths are the current folder's.
    const ProgramRun here = RunCommand(
        parts.path(),
        {TETRAD_PROGRAM, "--notebook", "--jobs", "-", "--shard", "1/12", "--workers", "1"},
        QByteArray::fromStdString(jobs));
    EXPECT_EQ(here.exitCode, 0) << here.err;
    EXPECT_EQ(here.err, "[1/1] books/01.xls: готово\n");
    const std::vector<std::string> made = Lines(one.out);
    const auto first = std::find_if(made.begin(), made.end(), [&](const std::string& line) {
        return line.starts_with(whole.file("books/01.xls").string() + "\t");
    });
    ASSERT_NE(first, made.end()) << one.out;
    EXPECT_EQ(here.out,
              parts.file("books/01.xls").string() + first->substr(first->find('\t')) + "\n");

    // A shard counts its own jobs; with --skip-existing, those made are not made again.
    const ProgramRun again =
        RunTetrad(whole, {"--notebook", "--jobs", "jobs.csv", "--shard", "2/5", "--skip-existing"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err,
              "[1/3] books/02.xls: уже есть\n[2/3] books/07.xls: уже есть\n"
              "[3/3] books/12.xls: уже есть\n");
    EXPECT_EQ(again.out, "");
}

TEST(JobsShards, TwoJobsWithTheSameOutAreRefusedInAnyShard) {
    TempDir dir;
    WriteJobs(dir, 0);
    dir.write("jobs.csv",
              "goods;from;to;sum;share;out\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;a.xls\n"
              "goods.txt;01.04.2026;30.04.2026;20000;0,6;b.xls\n"
              "goods.txt;01.05.2026;31.05.2026;20000;0,6;a.xls\n");
    const ProgramRun run = RunTetrad(
        dir, {"--notebook", "--jobs", "jobs.csv", "--shard", "2/2", "--progress", "json"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "tetrad: jobs.csv: Задания в строках 2 и 4 сохраняют в один файл «a.xls».\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.xls")));
}

// A .csv out of several months saves one file per month: --skip-existing leaves out such a job
// only when every month's file is there.
TEST(JobsCsvOuts, AJobIsMadeAgainUntilEveryMonthsFileIsThere) {
    TempDir dir;
    WriteJobs(dir, 0);
    dir.write("jobs.csv",
              "goods;from;to;sum;share;out\n"
              "goods.txt;01.01.2026;28.02.2026;20000;0,6;a.csv\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;b.csv\n");
    const QStringList skipping = {"--notebook",      "--jobs",     "jobs.csv",
                                  "--skip-existing", "--progress", "json"};
    ASSERT_EQ(RunTetrad(dir, skipping).exitCode, 0);
    for (const char* file : {"a-Январь.csv", "a-Февраль.csv", "b.csv"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(file))) << file;
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.csv")));
    // With one month's file gone, the job is made again; with all there, neither is.
    std::filesystem::remove(dir.file("a-Февраль.csv"));
    const ProgramRun again = RunTetrad(dir, skipping);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Lines(again.out).back(), R"({"done":1,"failed":0,"skipped":1})");
    EXPECT_TRUE(std::filesystem::exists(dir.file("a-Февраль.csv")));
    const ProgramRun done = RunTetrad(dir, skipping);
    ASSERT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(Lines(done.out).back(), R"({"done":0,"failed":0,"skipped":2})");
}

// Whether a process other than this one runs in the folder (the jobs run and its workers do).
bool SomeProcessIn(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::error_code error;
        const auto cwd = std::filesystem::read_symlink(entry.path() / "cwd", error);
        if (!error && cwd == folder) return true;
    }
    return false;
}

TEST(JobsResume, ARunKilledHalfWayAndRunAgainMakesExactlyTheMissingNotebooks) {
    constexpr int Rows = 60;
    TempDir dir;
    WriteJobs(dir, Rows);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(Path(dir.path()));
    process.start(TETRAD_PROGRAM,
                  {"--notebook", "--jobs", "jobs.csv", "--workers", "2", "--progress", "json"});
    QByteArray reported;
    while (reported.count('\n') < 3 && process.waitForReadyRead(60000))
        reported += process.readAllStandardOutput();
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    // The workers end at the end of their input, each with the job it was making.
    for (int wait = 0; SomeProcessIn(dir.path()) && wait < 600; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::set<int> made;
    for (const std::string& name : Books(dir)) {
        if (name.ends_with(".xls") && !name.starts_with(".")) made.insert(std::stoi(name));
    }
    ASSERT_GE(made.size(), 3u);
    ASSERT_LT(made.size(), size_t(Rows)) << "the run ended before it was killed";

    const ProgramRun resumed = RunTetrad(
        dir, {"--notebook", "--jobs", "jobs.csv", "--skip-existing", "--progress", "json"});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err;
    std::string skipped;
    for (const int row : made)
        skipped += (skipped.empty() ? "" : ",") + std::to_string(row);
    EXPECT_EQ(
        Jq(dir, "[inputs | select(.status == \"skipped\") | .row] | sort", "{}\n" + resumed.out),
        "[" + skipped + "]\n");
    EXPECT_EQ(Jq(dir, "select(has(\"row\") | not)", resumed.out),
              "{\"done\":" + std::to_string(Rows - int(made.size())) +
                  ",\"failed\":0,\"skipped\":" + std::to_string(made.size()) + "}\n");
    // Every notebook is there, and nothing an interrupted save left.
    std::set<std::string> all;
    for (int row = 1; row <= Rows; ++row)
        all.insert(Number(row) + ".xls");
    EXPECT_EQ(Books(dir), all);
}

TEST(JobsProgress, JsonLinesAloneOnStandardOutputAndTheStatusSaysWhetherAnyFailed) {
    TempDir dir;
    WriteJobs(dir, 0);
    dir.write("books/03.xls", "made before");
    dir.write("jobs.csv",
              "goods;from;to;sum;share;seed;out\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;11;books/01.xls\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0.6;11;books/02.xls\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;11;books/03.xls\n"
              "goods.txt;01.04.2026;30.04.2026;20000;0,6;12;\"books/\"\"кв\"\" \\04.xls\"\n");
    const ProgramRun run = RunTetrad(
        dir, {"--notebook", "--jobs", "jobs.csv", "--skip-existing", "--progress", "json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines.back(), "{\"done\":2,\"failed\":1,\"skipped\":1}");
    EXPECT_EQ(lines.front(), "{\"row\":3,\"out\":\"books/03.xls\",\"status\":\"skipped\"}");
    EXPECT_EQ(ReadFileBytes(dir.file("books/03.xls")), "made before");
    EXPECT_EQ(
        Jq(dir, "[inputs | select(.row) | [.row, .out, .status, (.total | type), .message]] | sort",
           "{}\n" + run.out),
        "[[1,\"books/01.xls\",\"done\",\"number\",null],"
        "[2,\"books/02.xls\",\"failed\",\"null\",\"'0.6' is not a valid floating point value.\"],"
        "[3,\"books/03.xls\",\"skipped\",\"null\",null],"
        "[4,\"books/\\\"кв\\\" \\\\04.xls\",\"done\",\"number\",null]]\n");
    EXPECT_TRUE(std::filesystem::exists(dir.file("books/\"кв\" \\04.xls")));

    // The total is the period total the notebook's own line gives.
    const ProgramRun single = RunTetrad(
        dir, {"--notebook", "--goods", "goods.txt", "--from", "01.03.2026", "--to", "31.03.2026",
              "--sum", "20000", "--share", "0,6", "--seed", "11", "--out", "single.xls"});
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const double total = std::stod(single.out.substr(single.out.find('\t') + 1));
    EXPECT_EQ(std::stod(Jq(dir, "[inputs | select(.row == 1) | .total] | .[0]", "{}\n" + run.out)),
              total);
}

// What a traced run of tetrad did: each process's execve, sync and rename calls, as strace
// saw them, in time order.
struct TracedCall {
    int pid;
    std::string call;  // "fsync(3</dir/a.xls>) = 0" and the like
};

std::vector<TracedCall> Trace(const TempDir& dir, const QStringList& wrapper,
                              const QStringList& arguments) {
    const std::string log = dir.file("strace.log").string();
    const ProgramRun run =
        RunCommand(dir.path(),
                   QStringList{"strace", "-f", "-qq", "-y", "-e", "signal=none", "-e",
                               "trace=execve,fsync,fdatasync,rename,renameat,renameat2", "-o",
                               QString::fromStdString(log)} +
                       wrapper + QStringList{TETRAD_PROGRAM} + arguments,
                   {}, {},
                   // LeakSanitizer cannot look at a process that is traced.
                   {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<TracedCall> calls;
    for (const std::string& line : Lines(ReadFileBytes(log))) {
        const size_t space = line.find(' ');
        calls.push_back(
            {std::stoi(line.substr(0, space)), line.substr(line.find_first_not_of(' ', space))});
    }
    std::filesystem::remove(log);
    return calls;
}

// A single notebook syncs its file and its folder before it is done; a jobs run leaves every
// sync to the end, where the runner syncs each file once and then each folder once.
TEST(JobsSyncs, OnceForEveryFileAndFolderAfterTheLastJob) {
    TempDir dir;
    WriteJobs(dir, 0);
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    dir.write("jobs.csv",
              "goods;from;to;sum;share;out\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;a/1.xls\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;b/2.xls\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;a/3.ods\n"
              "goods.txt;01.03.2026;31.03.2026;20000;0,6;b/4.xlsx\n");
    const std::string folder = dir.path().string();

    std::vector<std::string> single;
    for (const TracedCall& call :
         Trace(dir, {},
               {"--notebook", "--goods", "goods.txt", "--month", "3", "--sum", "20000", "--share",
                "0,6", "--out", "a/one.xls"})) {
        if (call.call.starts_with("fsync") || call.call.starts_with("fdatasync"))
            single.push_back(std::regex_replace(call.call, std::regex("\\(\\d+<"), "(<"));
    }
    EXPECT_EQ(single.size(), 2u);
    EXPECT_TRUE(std::regex_match(
        single.at(0), std::regex("fsync\\(<" + folder + "/a/\\.one\\.xls\\.\\d+\\.tmp>\\) += 0")))
        << single.at(0);
    EXPECT_EQ(single.at(1), "fsync(<" + folder + "/a>) = 0");

    const std::vector<TracedCall> calls =
        Trace(dir, {}, {"--notebook", "--jobs", "jobs.csv", "--workers", "2"});
    const int runner = calls.front().pid;
    std::set<int> workers;
    size_t lastRename = 0;
    size_t firstSync = calls.size();
    std::vector<std::string> syncs;
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string& call = calls[i].call;
        if (call.starts_with("execve") && call.find("--jobs-worker") != std::string::npos)
            workers.insert(calls[i].pid);
        if (call.starts_with("rename")) lastRename = i;
        if (call.starts_with("fsync") || call.starts_with("fdatasync")) {
            EXPECT_EQ(calls[i].pid, runner) << call;
            firstSync = std::min(firstSync, i);
            syncs.push_back(std::regex_replace(call, std::regex("\\(\\d+<"), "(<"));
        }
    }
    EXPECT_EQ(workers.size(), 2u);
    EXPECT_GT(firstSync, lastRename);
    std::sort(syncs.begin(), syncs.begin() + std::min<size_t>(4, syncs.size()));
    EXPECT_EQ(
        syncs,
        (std::vector<std::string>{
            "fdatasync(<" + folder + "/a/1.xls>) = 0", "fdatasync(<" + folder + "/a/3.ods>) = 0",
            "fdatasync(<" + folder + "/b/2.xls>) = 0", "fdatasync(<" + folder + "/b/4.xlsx>) = 0",
            "fsync(<" + folder + "/a>) = 0", "fsync(<" + folder + "/b>) = 0"}));
}

// Without --workers, as many workers as processors this process may use, never more than
// there are jobs.
TEST(JobsWorkers, AsManyAsTheProcessorsThisProcessMayUseOrAsAsked) {
    TempDir dir;
    WriteJobs(dir, 3);
    cpu_set_t set;
    ASSERT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    int first = 0;
    while (!CPU_ISSET(first, &set))
        ++first;
    const struct {
        QStringList wrapper;
        QStringList options;
        size_t workers;
    } cases[] = {
        {{"taskset", "-c", QString::number(first)}, {}, 1},
        {{}, {"--workers", "2"}, 2},
        {{}, {"--workers", "9"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrapper.join(' ').toStdString() + c.options.join(' ').toStdString());
        std::set<int> workers;
        for (const TracedCall& call :
             Trace(dir, c.wrapper, QStringList{"--notebook", "--jobs", "jobs.csv"} + c.options)) {
            if (call.call.starts_with("execve") &&
                call.call.find("--jobs-worker") != std::string::npos)
                workers.insert(call.pid);
        }
        EXPECT_EQ(workers.size(), c.workers);
    }
}

// A cgroup of the test's own, under the CPU controller's hierarchy where this user may make
// one, with a quota of one and a half processors; removed again at the end.
class QuotaGroup {
public:
    QuotaGroup() {
        const std::string name = "tetrad-test-" + std::to_string(::getpid());
        for (const char* v1 : {"/sys/fs/cgroup/cpu,cpuacct", "/sys/fs/cgroup/cpu"}) {
            if (std::filesystem::exists(std::string(v1) + "/cpu.cfs_quota_us") &&
                make(std::string(v1) + "/" + name,
                     {{"cpu.cfs_period_us", "100000"}, {"cpu.cfs_quota_us", "150000"}}))
                return;
        }
        const std::string v2 = "/sys/fs/cgroup";
        if (ReadFileBytes(v2 + "/cgroup.subtree_control").find("cpu") != std::string::npos)
            make(v2 + "/" + name, {{"cpu.max", "150000 100000"}});
    }
    ~QuotaGroup() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove(path_, error);
    }
    QuotaGroup(const QuotaGroup&) = delete;
    QuotaGroup& operator=(const QuotaGroup&) = delete;

    // The group's folder, or none where no group could be made.
    const std::filesystem::path& path() const { return path_; }

private:
    bool make(const std::filesystem::path& group,
              const std::vector<std::pair<std::string, std::string>>& settings) {
        std::error_code error;
        if (!std::filesystem::create_directory(group, error)) return false;
        for (const auto& [file, value] : settings) {
            std::ofstream out(group / file);
            out << value << '\n';
            if (!out.flush()) {
                std::filesystem::remove(group, error);
                return false;
            }
        }
        path_ = group;
        return true;
    }

    std::filesystem::path path_;
};

TEST(JobsWorkers, NoMoreThanTheCgroupCpuQuotaAllows) {
    cpu_set_t set;
    ASSERT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    if (CPU_COUNT(&set) < 3) GTEST_SKIP() << "fewer than 3 processors to leave unused";
    const QuotaGroup group;
    if (group.path().empty()) GTEST_SKIP() << "no cgroup with a CPU quota can be made here";
    TempDir dir;
    WriteJobs(dir, 4);
    // The process enters the group, then becomes tetrad.
    const QStringList enter = {
        "sh", "-c", "echo $$ >" + Path(group.path() / "cgroup.procs") + " && exec \"$@\"", "sh"};
    std::set<int> workers;
    for (const TracedCall& call : Trace(dir, enter, {"--notebook", "--jobs", "jobs.csv"})) {
        if (call.call.starts_with("execve") && call.call.find("--jobs-worker") != std::string::npos)
            workers.insert(call.pid);
    }
    EXPECT_EQ(workers.size(), 2u);
}

}  // namespace
