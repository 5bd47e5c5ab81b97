#!/usr/bin/env bash
# The software extended type natively and in WebAssembly, side by side in one run: the
# trajectory of case 1 and of case 3 (bench/trajectory, built in both) and a beam of 2,000
# projectiles through the replay tool (bench/beam2000.script), the native build with the type
# forced (the soft preset, one thread: --workers 0) against the emscripten build under node
# (the page's build; it has no threads). Each round runs every command once, native and wasm
# one after the other, so that the load of the machine weighs on both; the figures are the
# best and the median of the rounds, the ratio wasm / native of each. Both builds must print
# the same numbers (the trajectories' last points, the replay's log), or the script fails.
# A last row runs the replay tool linked as the page is (ASYNCIFY with its list of functions
# left alone): what the page itself pays for a beam. Two more rows time the native trajectory
# with the 64 x 64 -> 128-bit product and the 128 / 64 division done in 64-bit halves, as the
# wasm must (SCATTER2D_INT128_NATIVE=0, build-soft-halves): of the ratio, what the missing
# instructions cost natively, and what is left to the engine. Two more run the wasm trajectory
# in headless Chromium (bench/trajectory_in_chromium.mjs), the page's own engine, which is
# newer than node's. The ratios are the best run's
# and the median's; the target is 1.5 or less.
#   bench/wasm_vs_native.sh            (make bench-wasm) builds what it needs, 5 rounds
#   ROUNDS=9 bench/wasm_vs_native.sh
# Needs the packages of `make soft` and `make web` (scripts/install-deps.sh), and Chromium with
# tests/web's playwright-core (npm ci there, as `make test` does).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-6}
rounds=${ROUNDS:-5}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

{
  cmake --preset soft
  cmake --build --preset soft -j "$jobs" --target scatter2d-replay scatter2d-trajectory-bench
  cmake --preset soft -B build-soft-halves -DSCATTER2D_TESTS=OFF -DSCATTER2D_BENCH=OFF \
    -DCMAKE_CXX_FLAGS=-DSCATTER2D_INT128_NATIVE=0
  cmake --build build-soft-halves -j "$jobs" --target scatter2d-trajectory-bench
  cmake --preset wasm
  cmake --build --preset wasm -j "$jobs" --target scatter2d-replay scatter2d-trajectory-bench \
    scatter2d-replay-asyncify
} >"${TMPDIR:-/tmp}/wasm_vs_native.build.log" 2>&1 || {
  tail -30 "${TMPDIR:-/tmp}/wasm_vs_native.build.log" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/beam2000.script "$work"

/usr/bin/python3 - "$root" "$work" "$rounds" <<'PY'
import statistics, subprocess, sys, time

root, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
node = ["/usr/bin/node", "--no-experimental-fetch"]
native_bench = [f"{root}/build-soft/scatter2d-trajectory-bench", "9"]
halves_bench = [f"{root}/build-soft-halves/scatter2d-trajectory-bench", "9"]
wasm_bench = node + [f"{root}/build-wasm/scatter2d-trajectory-bench.js", "9"]
# (playwright-core needs node's fetch, which the emscripten builds are run without)
chromium_bench = ["/usr/bin/node", f"{root}/bench/trajectory_in_chromium.mjs",
                  f"{root}/build-wasm/scatter2d-trajectory-bench.js", "9"]
native_replay = [f"{root}/build-soft/scatter2d-replay", "--workers", "0", "beam2000.script"]
wasm_replay = node + [f"{root}/build-wasm/scatter2d-replay.js", "beam2000.script"]
page_replay = node + [f"{root}/build-wasm/scatter2d-replay-asyncify.js", "beam2000.script"]

def run(command):
    start = time.perf_counter()
    out = subprocess.run(command, cwd=work, check=True, capture_output=True, text=True).stdout
    return time.perf_counter() - start, out

def trajectories(out):
    # "case N  MEDIAN us  MIN us  x200 y200 ARITHMETIC": the least of its runs, and the numbers
    rows = {}
    for line in out.splitlines():
        f = line.split()
        rows[int(f[1])] = (float(f[4]), f[6:8])
    return rows

times = {key: [] for key in ("n1", "w1", "h1", "c1", "n3", "w3", "h3", "c3", "nr", "wr", "pr",
                             "node")}
for _ in range(rounds):
    native, wasm = trajectories(run(native_bench)[1]), trajectories(run(wasm_bench)[1])
    halves = trajectories(run(halves_bench)[1])
    chromium = trajectories(run(chromium_bench)[1])
    for case in (1, 3):
        if len({tuple(run_[case][1]) for run_ in (native, wasm, halves, chromium)}) != 1:
            sys.exit(f"case {case}: native ends at {native[case][1]}, wasm at {wasm[case][1]},"
                     f" native in halves at {halves[case][1]}, in Chromium at {chromium[case][1]}")
        times[f"c{case}"].append(chromium[case][0])
        times[f"n{case}"].append(native[case][0])
        times[f"w{case}"].append(wasm[case][0])
        times[f"h{case}"].append(halves[case][0])
    t, native_log = run(native_replay)
    times["nr"].append(t * 1000)
    t, wasm_log = run(wasm_replay)
    times["wr"].append(t * 1000)
    t, page_log = run(page_replay)
    times["pr"].append(t * 1000)
    if native_log != wasm_log or native_log != page_log:
        sys.exit("the replay logs differ between the native and the wasm build")
    times["node"].append(run(node + ["-e", "0"])[0] * 1000)

print(f"The software extended type, native (build-soft, g++) and WebAssembly (build-wasm, node "
      f"{subprocess.run(['/usr/bin/node', '--version'], capture_output=True, text=True).stdout.strip()}),"
      f" {rounds} rounds; best / median")
print(f"{'work':44} {'native soft':>17} {'wasm under node':>17} {'ratio':>11}")
def row(name, n, w, unit):
    nb, nm, wb, wm = min(n), statistics.median(n), min(w), statistics.median(w)
    print(f"{name:44} {nb:7.1f} / {nm:5.0f} {unit} {wb:7.1f} / {wm:5.0f} {unit}"
          f" {wb / nb:5.2f} / {wm / nm:4.2f}")
row("trajectory, case 1 (bench/trajectory)", times["n1"], times["w1"], "us")
row("trajectory, case 3 (bench/trajectory)", times["n3"], times["w3"], "us")
row("2,000-projectile replay, one thread", times["nr"], times["wr"], "ms")
row("the same, linked as the page (ASYNCIFY)", times["nr"], times["pr"], "ms")
print(f"{'':44} {'native soft':>17} {'native, halves':>17} {'ratio':>11}")
row("trajectory, case 1, in 64-bit halves", times["n1"], times["h1"], "us")
row("trajectory, case 3, in 64-bit halves", times["n3"], times["h3"], "us")
print(f"{'':44} {'native soft':>17} {'wasm, Chromium':>17} {'ratio':>11}")
row("trajectory, case 1, in headless Chromium", times["n1"], times["c1"], "us")
row("trajectory, case 3, in headless Chromium", times["n3"], times["c3"], "us")
worst = max(min(times[w]) / min(times[n]) for n, w in (("n1", "w1"), ("n3", "w3"), ("nr", "wr")))
print(f"(the largest of the best runs' ratios wasm / native: {worst:.2f}; the target is 1.5:"
      f" {'met' if worst <= 1.5 else 'not met'})")
print(f"(of the replay under node, node's own start, node -e 0: {min(times['node']):.0f} ms;"
      f" the numbers of both builds agree)")
PY
