#!/usr/bin/env bash
# Runs the scripts in tests/numbers/ through two builds of scatter2d-replay and requires their
# trajectory CSVs, snapshots and logs to be byte-identical; those in tests/numbers/analysis/
# run the analysis program, whose measurement CSV (--data) is compared the same way.
#   scripts/compare-numbers.sh REFERENCE_REPLAY OTHER_REPLAY [RUNNER...]
# RUNNER (e.g. qemu-aarch64 -L /usr/aarch64-linux-gnu) runs the other build's program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reference="$(realpath "$1")"
other="$(realpath "$2")"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/reference" "$work/other"
scripts=("$root"/tests/numbers/*.script)
differing=0
for script in "${scripts[@]}"; do
  name="$(basename "$script" .script)"
  (cd "$work/reference" && "$reference" --trajectories "$name.csv" "$script" > "$name.log")
  (cd "$work/other" && "$@" "$other" --trajectories "$name.csv" "$script" > "$name.log")
done
# Scattering Analysis: the CSV of its measurements (--data), its snapshots and logs.
analysis=("$root"/tests/numbers/analysis/*.script)
for script in "${analysis[@]}"; do
  name="analysis_$(basename "$script" .script)"
  (cd "$work/reference" && "$reference" --program analysis --data "$name.csv" "$script" > "$name.log")
  (cd "$work/other" && "$@" "$other" --program analysis --data "$name.csv" "$script" > "$name.log")
done
for file in "$work"/reference/*; do
  base="$(basename "$file")"
  if ! cmp -s "$file" "$work/other/$base"; then
    echo "differs: $base"
    differing=1
  fi
done
files=$(ls "$work/reference" | wc -l)
rows=$(cat "$work"/reference/*.csv | wc -l)
if [ "$differing" -ne 0 ]; then
  echo "the numbers differ between the two builds"
  exit 1
fi
echo "$((${#scripts[@]} + ${#analysis[@]})) scripts: $files files ($rows CSV lines, snapshots, logs) byte-identical"
