#pragma once

#include <QString>
#include <vector>

#include "batch/JobsFile.h"

// Runs the jobs in `workers` worker processes (`program --notebook --jobs-worker`), each
// making one notebook after another, so that a job costs no start of a program. As each job
// finishes, "[k/N] OUT: готово" or "[k/N] OUT: ошибка: MESSAGE" goes to standard error (k
// counting the finished jobs, MESSAGE what the window would have shown) and the saved file's
// line to standard output. A failed job never stops the others; a worker that dies fails its
// job and another takes its place. Returns 0 when every job was done, 1 otherwise.
int RunJobs(const std::vector<Job>& jobs, const QString& program, int workers);
