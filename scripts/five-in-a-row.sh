#!/bin/bash
# make test N times in a row on two cores, with a second full build running beside it on the
# same two cores (the native default built from clean, over and over, in build-beside/), as a
# loaded machine would run it. Stops at the first failure and names the tests that failed.
#
# usage: scripts/five-in-a-row.sh [N [CORES]]   N runs (5), CORES for taskset -c (0,1)
# Each run's output is in build-five/run-I.log, the build beside in build-five/beside.log.
set -u
runs=${1:-5}
cores=${2:-0,1}
cd "$(dirname "$0")/.." || exit 1
mkdir -p build-five
log=build-five

cmake -S . -B build-beside -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCATTER2D_TESTS=ON \
  -DSCATTER2D_BENCH=OFF >"$log/beside.log" 2>&1 || { echo "build-beside: cmake failed"; exit 1; }
# A process group of its own, ended with the script whatever way it ends.
setsid bash -c "while :; do taskset -c $cores cmake --build build-beside --clean-first -j 2 \
  >>'$log/beside.log' 2>&1; done" &
beside=$!
trap 'kill -- -$beside 2>/dev/null' EXIT

for ((i = 1; i <= runs; ++i)); do
  start=$(date +%s)
  if taskset -c "$cores" make test JOBS=2 >"$log/run-$i.log" 2>&1; then
    echo "run $i of $runs passed in $(( ($(date +%s) - start) / 60 )) min (cores $cores)"
  else
    echo "run $i of $runs FAILED after $(( ($(date +%s) - start) / 60 )) min (cores $cores):"
    sed -n '/The following tests FAILED/,/^Errors while running/p' "$log/run-$i.log"
    grep -m 5 -E '(Error|error):' "$log/run-$i.log"
    exit 1
  fi
done
echo "$runs of $runs in a row passed (cores $cores, a clean build beside)"
