#pragma once

#include <QString>
#include <vector>

#include "batch/JobsCommandLine.h"
#include "batch/JobsFile.h"

// Runs the jobs in `run.workers` worker processes (`program --notebook --jobs-worker`), each
// making one notebook after another, so that a job costs no start of a program. As each job
// finishes, "[k/N] OUT: готово" or "[k/N] OUT: ошибка: MESSAGE" goes to standard error (k
// counting the finished jobs, MESSAGE what the window would have shown) and the saved file's
// line to standard output; with `run.skipExisting`, a job whose files all exist is not given to
// a worker and reports "[k/N] OUT: уже есть". With `run.jsonProgress`, standard output holds
// only one JSON object per finished job and one of the counts at the end, and the "[k/N]"
// lines are not written. A failed job never stops the others; a worker that dies fails its job
// and another takes its place. The workers leave their files unsynced: once the last job has
// finished, every file saved is synced, then every folder they are in. Returns 0 when no job
// failed, 1 otherwise.
int RunJobs(const std::vector<Job>& jobs, const QString& program, const JobsRun& run);
