#!/usr/bin/env bash
# The figures table of bench/README.md, whole processes side by side with hyperfine (medians
# are read from its output), the 20-projectile pass, the dot and the snapshot from the
# benchmarks;
# at the end the same medians as the rows of that table, to be pasted there (the "before"
# column, the old main's figures, is taken from its rows of those names).
#   bench/figures.sh              on every processor
#   CPUS=0,1 bench/figures.sh     on two (taskset), as a two-core machine would
#   NICE=-5 bench/figures.sh      every command at that priority (as root), ahead of other
#                                 work on a shared machine
# Needs the builds (make build, make bench-build) and the benchmark packages.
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

"${pin[@]}" "$root/build-bench/scatter2d_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_filter='BM_Pass/twenty|BM_Dot|BM_Snapshot|BM_Beam20000' \
  --benchmark_out=bench.json --benchmark_out_format=json

# The rows of bench/README.md's table. On all processors the rows of the whole table; on CPUS,
# the two-processor row of the 20,000-projectile beam and the benchmarks' rows named for it.
processors=$("${pin[@]}" nproc)
/usr/bin/python3 - "$root/bench/README.md" "$processors" "${CPUS:-}" "${NICE:-}" <<'PY'
import json, statistics, sys
table, processors, cpus, nice = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
def median(name, command):
    for result in json.load(open(name))["results"]:
        if result["command"] == command:
            return statistics.median(result["times"])
    raise SystemExit(f"no {command} in {name}")
bench = {b["run_name"]: b for b in json.load(open("bench.json"))["benchmarks"]
         if b.get("aggregate_name") == "median"}
def bench_time(name, field="real_time"):  # seconds
    b = bench[name]
    return b[field] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[b["time_unit"]]
def seconds(t):
    if t >= 0.1:
        return f"{t:.2f} s"
    if t >= 1e-3:
        return f"{t * 1000:.1f} ms"
    return f"{t * 1000:.2f} ms" if t >= 1e-5 else f"{t * 1e9:.1f} ns"
def ratio(ours, peer, peer_name):
    if ours <= peer:
        return f"scatter2d {peer / ours:.1f} times faster"
    return f"{peer_name} {ours / peer:.1f} times faster than scatter2d"
# The table's "before" column (one thread, the old main), from the row whose first cell
# starts with the same words, whatever processors it names.
rows_in_table = []
for line in open(table):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if line.startswith("| ") and len(cells) == 5:
        rows_in_table.append(cells)
def before(work):
    words = work.rsplit(", ", 1)[0]
    return next((cells[1] for cells in rows_in_table if cells[0].startswith(words)), "–")
on = "two processors (`taskset -c`)" if processors == 2 else f"{processors} processors"
if cpus:
    on += f", CPUS={cpus}"
replay = median("beam.json", "scatter2d-replay, 20,000 projectiles")
numpy = median("beam.json", "NumPy, 20,000 projectiles")
png = median("png.json", "scatter2d-replay, the default beam as a PNG")
matplotlib = median("png.json", "NumPy + matplotlib, the same figure")
command = (f"NICE={nice} " if nice else "") + (f"CPUS={cpus} " if cpus else "") + "bench/figures.sh"
rows = [
    (f"20,000 projectiles typed into the form, Enter, snapshot, q (replay tool), {on}",
     seconds(replay), f"NumPy: {seconds(numpy)}; {ratio(replay, numpy, 'NumPy')}", f"`{command}`"),
    (f"the default beam as a PNG (replay tool: Enter, snap, q), {on}",
     seconds(png), f"NumPy + matplotlib: {seconds(matplotlib)}, {matplotlib / png:.0f} times slower", f"`{command}`"),
    (f"writing that PNG (bench `BM_Snapshot`), {on}",
     f"{seconds(bench_time('BM_Snapshot/as_written', 'cpu_time'))} of processor time, "
     f"{seconds(bench_time('BM_Snapshot/as_written'))} in all with the fsync before the rename, "
     f"{bench['BM_Snapshot/as_written'].get('bytes', 0) / 1000:.1f} KB", "–",
     "`./build-bench/scatter2d_bench --benchmark_filter=Snapshot`"),
    (f"a dot (bench `BM_Dot`), {on}", f"{seconds(bench_time('BM_Dot/outtext'))} (`outtext`)", "–",
     "`./build-bench/scatter2d_bench --benchmark_filter=Dot`"),
    (f"a 20-projectile pass (bench `BM_Pass/twenty`), {on}",
     f"{seconds(bench_time('BM_Pass/twenty_workers'))} (`workers`); one thread {seconds(bench_time('BM_Pass/twenty_one_thread'))}",
     "–", "`./build-bench/scatter2d_bench --benchmark_filter=Pass/twenty`"),
    (f"the 20,000-projectile beam's integration alone (bench), {on}",
     f"{seconds(bench_time('BM_Beam20000Integration/workers/iterations:5'))} (workers); one thread "
     f"{seconds(bench_time('BM_Beam20000Integration/one_thread/iterations:3'))}",
     "–", "`./build-bench/scatter2d_bench --benchmark_filter=Beam20000`"),
]
print("\nThe rows of bench/README.md's table (bench/figures.sh):")
for work, now, peer, command in rows:
    print(f"| {work} | {before(work)} | {now} | {peer} | {command} |")
PY
