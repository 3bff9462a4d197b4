#pragma once

#include <QString>
#include <optional>
#include <variant>

#include "batch/JobsFile.h"
#include "batch/NotebookRequest.h"

class QCommandLineParser;

// How a run of `--jobs` goes, as its command line asks.
struct JobsRun {
    QString jobsFile;                // the jobs file's path, or "-" for standard input
    Shard shard;                     // the part of the jobs this run makes
    std::optional<QString> baseDir;  // the folder of relative paths, where given
    bool skipExisting = false;       // a job whose files all exist is not made again
    bool jsonProgress = false;       // progress as JSON lines on standard output
    int workers = 1;                 // how many worker processes
};

// The run the parsed options describe; without --workers, as many workers as this process
// may use processors.
std::variant<JobsRun, CommandLineError> ReadJobsRun(const QCommandLineParser& parser);
