#!/bin/bash
# One task of a Slurm job array over a shared jobs file: task K of N makes the rows r with
# (r - 1) mod N = K - 1, leaving out the notebooks already made, so that a task run again after
# an interruption (or the whole array submitted again) makes only what is missing.
#
#   sbatch --array=1-N examples/slurm-array.sh /shared/jobs.csv
#
# The jobs file and the folders its paths name must be on storage every node sees. Each task
# uses the processors Slurm gives it (--cpus-per-task); its JSON lines go to the task's output
# file (slurm-JOB_TASK.out), one per notebook and a summary at the end. TETRAD names the
# program where it is not on the path.
#SBATCH --job-name=tetrad
#SBATCH --output=slurm-%A_%a.out
set -euo pipefail
exec "${TETRAD:-tetrad}" --notebook --jobs "$1" \
  --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" --skip-existing --progress json
