#pragma once

// A worker process of the jobs runner (`tetrad --notebook --jobs-worker`): reads one job's
// options per line on standard input and makes each notebook in turn, as `tetrad --notebook`
// with those options would, each with a goods list of its own; answers each with one line of
// its outcome on standard output, with the files it saved: it leaves their syncs to the runner,
// which syncs every file of the run once at its end. Ends at the end of its input, with
// status 0.
int RunJobsWorker();
