#pragma once

// What the price-list benchmarks share: a folder of their own for the files they make, and an
// open of a file in a process forked for it, timed, with that process's peak memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "spreadsheet/objects/WorkbookFiles.h"

// The folder `name`-PID under the temporary folder, made when it is not there.
inline std::filesystem::path BenchFolder(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
}

struct ChildRun {
    double seconds = 0;
    double peakMiB = 0;  // the process's peak resident memory, this program's few MiB included
    bool ok = false;     // it exited with 0
};

// Waits for the process `pid` started at `start`.
inline ChildRun WaitForChild(pid_t pid, std::chrono::steady_clock::time_point start) {
    int status = 0;
    rusage usage{};
    ChildRun run;
    run.ok = wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = double(usage.ru_maxrss) / 1024;
    return run;
}

// Opens the file at `path` as "Open" does, in a process forked for it: ok when its first sheet
// has rows.
inline ChildRun OpenInChild(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            _exit(spreadsheet::ReadWorkbookFile(path).book->sheet(0).lastRow() > 0 ? 0 : 1);
        } catch (...) {
            _exit(1);
        }
    }
    return WaitForChild(pid, start);
}
