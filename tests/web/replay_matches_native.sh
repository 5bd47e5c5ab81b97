#!/usr/bin/env bash
# The replay tool compiled to WebAssembly, run under node, against the native one: for every
# numbers script of every program of the list (all seven force fields, a mass of 0, beams of
# two projectiles, a second pass after New Data, the measurements and their step cap, ...) the
# data CSVs, the standard output and the snapshots must be byte for byte the same
# (scripts/compare-numbers.sh; both builds write PNG files through the one encoder). Where a
# snapshot's bytes differ, same_pictures.mjs says whether its pixels do.
#
# usage: replay_matches_native.sh NATIVE_REPLAY WASM_REPLAY.js WORK_DIR
set -euo pipefail

native=$1
wasm=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)

[ -x "$native" ] || { echo "FAIL: no native replay tool at $native (the default build makes it)" >&2; exit 1; }
status=0
SCATTER2D_NUMBERS_WORK="$work" bash "$here/../../scripts/compare-numbers.sh" "$native" "$wasm" \
  node --no-experimental-fetch || status=$?
if [ $status -ne 0 ]; then
  while read -r picture; do
    relative="${picture#"$work/reference/"}"
    cmp -s "$picture" "$work/other/$relative" || node "$here/same_pictures.mjs" "$picture" "$work/other/$relative" || true
  done < <(find "$work/reference" -name '*.png' 2>/dev/null | sort)
  echo "FAIL: the WebAssembly replay tool differs from the native one" >&2
  exit 1
fi
echo "the WebAssembly replay tool matches the native one"
