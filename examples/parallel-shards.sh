#!/bin/bash
# A jobs file split into N shards run by GNU parallel, on this machine or, with parallel's own
# options after N, on others (the jobs file and its folders on storage they all share, tetrad
# installed on each):
#
#   examples/parallel-shards.sh jobs.csv 4
#   examples/parallel-shards.sh /shared/jobs.csv 8 --sshlogin host1,host2 --workdir /shared
#
# Each shard leaves out the notebooks already made, so the same command run again after an
# interruption makes only what is missing. Each shard's JSON lines come out whole, one shard
# after another. The exit status is parallel's: the number of shards that failed. TETRAD names
# the program where it is not on the path.
set -euo pipefail
jobs=$1
shards=$2
shift 2
seq 1 "$shards" | parallel "$@" "${TETRAD:-tetrad}" --notebook --jobs "$jobs" \
  --shard "{}/$shards" --skip-existing --progress json
