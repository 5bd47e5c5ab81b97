#!/usr/bin/env bash
# The README's figures table, whole processes side by side with hyperfine (medians are read
# from its output), the 20-projectile pass, the dot and the snapshot from the benchmarks.
#   bench/figures.sh              on every processor
#   CPUS=0,1 bench/figures.sh     on two (taskset), as a two-core machine would
#   NICE=-5 bench/figures.sh      every command at that priority (as root), ahead of other
#                                 work on a shared machine
# Needs a build (make build) and the benchmark packages (scripts/install-deps.sh bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
replay=$root/build/scatter2d-replay
numpy="/usr/bin/python3 $root/bench/numpy_beam.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/bench/*.script "$work"
cd "$work"
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")
[ -n "${NICE:-}" ] && pin=(nice -n "$NICE" "${pin[@]}")

# The median of each command of a hyperfine run, from its JSON export.
medians() {
  /usr/bin/python3 - "$1" <<'PY'
import json, statistics, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print(f"  median {statistics.median(result['times']) * 1000:9.1f} ms  {result['command']}")
PY
}

"${pin[@]}" hyperfine -N --warmup 1 --runs "${RUNS:-10}" \
  -n "scatter2d-replay, 20,000 projectiles" "$replay beam20000.script" \
  -n "scatter2d-replay --workers 0 (one thread)" "$replay --workers 0 beam20000.script" \
  -n "NumPy, 20,000 projectiles" "$numpy --projectiles 20000" --export-json beam.json
medians beam.json

"${pin[@]}" hyperfine -N --warmup 3 --runs "${RUNS:-10}" \
  -n "scatter2d-replay, the default beam as a PNG" "$replay default_beam.script" \
  -n "NumPy + matplotlib, the same figure" "$numpy --png numpy.png" --export-json png.json
medians png.json

"${pin[@]}" "$root/build/scatter2d_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_filter='BM_Pass/twenty|BM_Dot|BM_Snapshot|BM_Beam20000'
