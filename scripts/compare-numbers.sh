#!/usr/bin/env bash
# Runs the scripts in tests/numbers/ through two builds of scatter2d-replay and requires their
# trajectory CSVs, snapshots and logs to be byte-identical.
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
echo "${#scripts[@]} scripts: $files files ($rows CSV lines, snapshots, logs) byte-identical"
