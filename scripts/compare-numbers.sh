#!/usr/bin/env bash
# Runs the numbers scripts of every program of the list (FOLDER/tests/numbers/*.script, the
# folders of programs/list.txt) through two builds of scatter2d-replay, each program with all
# its data files, and requires their data CSVs, snapshots and logs to be byte-identical.
#   scripts/compare-numbers.sh REFERENCE_REPLAY OTHER_REPLAY [RUNNER...]
# RUNNER (e.g. qemu-aarch64, or node for a WebAssembly tool) runs the
# other build's program. The programs' data files are read from scatter2d-program-table beside
# the reference tool (its build's tests make it). With SCATTER2D_NUMBERS_WORK=DIR the runs are
# kept in DIR (made afresh), else in a temporary folder removed at the end; with
# SCATTER2D_PROGRAM_LIST=FILE the folders are that list's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reference="$(realpath "$1")"
other="$(realpath "$2")"
shift 2
table="$(dirname "$reference")/scatter2d-program-table"
list="${SCATTER2D_PROGRAM_LIST:-$root/programs/list.txt}"
[ -x "$table" ] || { echo "no $table: build the reference's tests (make build)" >&2; exit 1; }
if [ -n "${SCATTER2D_NUMBERS_WORK:-}" ]; then
  work="$SCATTER2D_NUMBERS_WORK"
  rm -rf "$work"
  mkdir -p "$work"
else
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi

# The data files' options of each program, by its name.
declare -A options
listing=$("$table") || { echo "$table did not run" >&2; exit 1; }
while read -r name rest; do options[$name]=$rest; done <<<"$listing"

scripts=0
while read -r folder; do
  name="$(basename "$folder")"
  [ -n "${options[$name]+set}" ] || { echo "$folder: no program $name in $table" >&2; exit 1; }
  for script in "$root/$folder"/tests/numbers/*.script; do
    [ -e "$script" ] || continue
    base="$(basename "$script" .script)"
    args=(--program "$name")
    for option in ${options[$name]}; do args+=("--$option" "$base.$option.csv"); done
    mkdir -p "$work/reference/$name" "$work/other/$name"
    (cd "$work/reference/$name" && "$reference" "${args[@]}" "$script" >"$base.log")
    (cd "$work/other/$name" && "$@" "$other" "${args[@]}" "$script" >"$base.log")
    scripts=$((scripts + 1))
  done
done < <(sed -e 's/[[:space:]]*#.*//' -e '/^[[:space:]]*$/d' "$list")

differing=0
while read -r file; do
  relative="${file#"$work/reference/"}"
  if ! cmp -s "$file" "$work/other/$relative"; then
    echo "differs: $relative"
    differing=1
  fi
  if [[ $file == *.csv ]] && [ "$(wc -l <"$file")" -lt 2 ]; then
    echo "no rows: $relative (the reference wrote only the header)"
    differing=1
  fi
done < <(find "$work/reference" -type f | sort)
files=$(find "$work/reference" -type f | wc -l)
rows=$(find "$work/reference" -name '*.csv' -exec cat {} + | wc -l)
if [ "$differing" -ne 0 ]; then
  echo "the numbers differ between the two builds"
  exit 1
fi
echo "$scripts scripts: $files files ($rows CSV lines, snapshots, logs) byte-identical"
