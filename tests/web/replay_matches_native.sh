#!/usr/bin/env bash
# The replay tool compiled to WebAssembly, run under node, against the native one: for each
# script (all seven force fields, a mass of 0, a beam of two projectiles, a second pass after
# New Data; and the analysis program's measurements) the trajectory CSV (the measurement CSV)
# and the standard output must be byte for byte the same, and the snapshots the same bytes
# (both builds write PNG files through the one encoder).
#
# usage: replay_matches_native.sh NATIVE_REPLAY WASM_REPLAY.js WORK_DIR
set -euo pipefail

native=$1
wasm=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)

[ -x "$native" ] || { echo "FAIL: no native replay tool at $native (the default build makes it)" >&2; exit 1; }
mkdir -p "$work"
cd "$work"
rm -f ./*.script ./*.csv ./*.out ./*.png

scripts=()
write() {  # NAME, then the script's lines
  local name=$1
  shift
  printf '%s\n' "date 2026-12-21" "$@" >"$name.script"
  scripts+=("$name")
}
for case in 1 2 3 4 5 6 7; do
  write "case$case" "type $case" "key Enter" "snap case$case.png" "key q"
done
write mass0 "key Tab" "type 0" "key Enter" "snap mass0.png" "key q"
write two "key Tab 2" "type 2" "key Enter" "snap two.png" "key q"
write newdata "type 3" "key Enter" "key n" "type 5" "key Enter" "snap newdata.png" "key q"

# Both tools on one script: NAME, what its CSV holds, then the options that write the CSV.
failed=0
compare() {
  local name=$1 what=$2 option=$3
  shift 3
  "$native" "$@" "$option" "$name-native.csv" "$name.script" | sed "s/$name.png/$name-native.png/" >"$name-native.out"
  mv "$name.png" "$name-native.png"
  node --no-experimental-fetch "$wasm" "$@" "$option" "$name-wasm.csv" "$name.script" |
    sed "s/$name.png/$name-native.png/" >"$name-wasm.out"
  mv "$name.png" "$name-wasm.png"
  local rows
  rows=$(wc -l <"$name-native.csv")
  if [ "$rows" -lt 2 ]; then
    echo "FAIL: $name: the native tool wrote no $what" >&2
    failed=1
  elif ! cmp -s "$name-native.csv" "$name-wasm.csv"; then
    echo "FAIL: $name: the $what differ in $(diff "$name-native.csv" "$name-wasm.csv" | grep -c '^<') of $rows rows" >&2
    failed=1
  elif ! cmp -s "$name-native.out" "$name-wasm.out"; then
    echo "FAIL: $name: the output differs:" >&2
    diff "$name-native.out" "$name-wasm.out" >&2 || true
    failed=1
  elif ! node "$here/same_pictures.mjs" "$name-native.png" "$name-wasm.png"; then
    failed=1
  elif ! cmp -s "$name-native.png" "$name-wasm.png"; then
    echo "FAIL: $name: the same picture, but the PNG files differ" >&2
    failed=1
  else
    echo "$name: $rows rows, output and picture file the same"
  fi
}
for name in "${scripts[@]}"; do
  compare "$name" trajectories --trajectories
done
# Scattering Analysis: the CSV of its measurements (--data), its output and its picture, for a
# field with a potential and Rutherford's curve (2), the rainbow of the hill (5), one without a
# potential (7) and a step cap that some projectiles reach.
for case in 2 5 7; do
  write "analysis$case" "type $case" "key Enter" "key c" "snap analysis$case.png" "key q"
done
write analysiscap "key Tab 8" "type 575  " "key Enter" "snap analysiscap.png" "key q"
for name in analysis2 analysis5 analysis7 analysiscap; do
  compare "$name" measurements --data --program analysis
done

[ $failed -eq 0 ] || exit 1
echo "the WebAssembly replay tool matches the native one on ${#scripts[@]} scripts"
