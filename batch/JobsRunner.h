#pragma once

#include <QString>
#include <vector>

#include "batch/JobsFile.h"

// Runs the jobs, each in a worker process of its own: `program --notebook` with the job's
// options, `workers` of them at a time. As each job finishes, "[k/N] OUT: готово" or
// "[k/N] OUT: ошибка: MESSAGE" goes to standard error (k counting the finished jobs, MESSAGE
// what the worker wrote to standard error) and the worker's output line to standard output. A
// failed job never stops the others. Returns 0 when every job was done, 1 otherwise.
int RunJobs(const std::vector<Job>& jobs, const QString& program, int workers);
