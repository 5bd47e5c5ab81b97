#!/usr/bin/env bash
# The replay tool cross-built for Windows, run under wine, against the native one: every
# script of every program of the list (FOLDER/tests/replays/*.script, its sessions, and
# FOLDER/tests/numbers/*.script, its numbers, the folders of programs/list.txt), each program
# with all its data files, through the Windows tool with the x87 extended type and with the
# software one, each on the program's own thread (--workers 0) and on several workers. Each
# run must leave the same files as the native tool's run with the same workers: every data
# CSV, every snapshot, and the standard output, byte for byte. The programs' data files are
# read from scatter2d-program-table beside the native tool, as scripts/compare-numbers.sh
# reads them.
#
# usage: replay_matches_native.sh NATIVE_REPLAY WINDOWS_REPLAY WINDOWS_SOFT_REPLAY WORK_DIR
# (WINEPREFIX: the prefix to run in; SCATTER2D_TEST_JOBS: runs at once, the processors by
# default; SCATTER2D_PROGRAM_LIST: another list of programs)
set -euo pipefail

native=$(realpath "$1")
windows=$(realpath "$2")
soft=$(realpath "$3")
work=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
list=${SCATTER2D_PROGRAM_LIST:-$root/programs/list.txt}
table=$(dirname "$native")/scatter2d-program-table
# shellcheck source=wine.sh
source "$here/wine.sh"
use_prefix "${WINEPREFIX:?the wine prefix}"

[ -x "$native" ] || { echo "FAIL: no native replay tool at $native (the default build makes it)" >&2; exit 1; }
for tool in "$windows" "$soft"; do
  [ -f "$tool" ] || { echo "FAIL: no Windows replay tool at $tool (make windows-build makes it)" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# The data files' options of each program, by its name.
[ -x "$table" ] || { echo "FAIL: no $table (the default build's tests make it)" >&2; exit 1; }
declare -A data
listing=$("$table") || { echo "FAIL: $table did not run" >&2; exit 1; }
while read -r program rest; do data[$program]=$rest; done <<<"$listing"

# One line per run: NAME (PROGRAM-KIND-SCRIPT), the script, then the program and data options.
runs=$work/runs
: >"$runs"
while read -r folder; do
  program=$(basename "$folder")
  [ -n "${data[$program]+set}" ] || { echo "FAIL: $folder: no program $program in $table" >&2; exit 1; }
  for kind in replays numbers; do
    for script in "$root/$folder/tests/$kind"/*.script; do
      [ -e "$script" ] || continue
      options="--program $program"
      for option in ${data[$program]}; do options+=" --$option data.$option.csv"; done
      echo "$program-$kind-$(basename "$script" .script) $script $options" >>"$runs"
    done
  done
done < <(sed -e 's/[[:space:]]*#.*//' -e '/^[[:space:]]*$/d' "$list")
[ -s "$runs" ] || { echo "FAIL: no scripts in the folders of $list" >&2; exit 1; }

# run TOOL-KIND WORKERS NAME SCRIPT OPTIONS...: in the folder KIND-wWORKERS/NAME.
run() {
  local kind=$1 workers=$2 name=$3 script=$4
  shift 4
  local folder="$work/$kind-w$workers/$name"
  mkdir -p "$folder"
  cd "$folder"
  local status=0
  case $kind in
    native) "$native" --workers "$workers" "$@" "$script" >out.log 2>err.log || status=$? ;;
    x87 | soft)
      local tool=$windows
      [ "$kind" = soft ] && tool=$soft
      win "$tool" --workers "$workers" "$@" "$script" >out.log 2>err.log || status=$?
      # Under a heavy load wine has once in many hundred runs ended with status 1 before the
      # program wrote anything, not even to standard error: the program never ran. Such a run
      # is made once more, and said; any other failure, and this one twice, stands.
      if [ "$status" -ne 0 ] && [ ! -s out.log ] && [ ! -s err.log ] &&
        [ -z "$(find . -mindepth 1 ! -name out.log ! -name err.log -print -quit)" ]; then
        status=0
        win "$tool" --workers "$workers" "$@" "$script" >out.log 2>err.log || status=$?
        echo "note: wine did not start the program for $name ($kind, $workers workers); run again: status $status" >&2
      fi
      ;;
  esac
  echo "$status" >status
}
export -f run win
export native windows soft work

jobs=${SCATTER2D_TEST_JOBS:-$(nproc)}
for kind in native x87 soft; do
  for workers in 0 3; do
    while read -r name script options; do
      # shellcheck disable=SC2086  # the options are words
      printf '%s\n' "$kind $workers $name $script $options"
    done <"$runs"
  done
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' run

failed=0
count=0
for workers in 0 3; do
  reference="native-w$workers"
  for kind in x87 soft; do
    other="$kind-w$workers"
    while read -r name _; do
      count=$((count + 1))
      if [ "$(cat "$reference/$name/status")" != 0 ]; then
        echo "FAIL: the native tool failed on $name: $(cat "$reference/$name/err.log")" >&2
        failed=1
      elif ! diff -r "$reference/$name" "$other/$name" >"$other/$name.diff" 2>&1; then
        echo "FAIL: $name with $workers workers: the Windows tool ($kind) differs (exit status $(cat "$other/$name/status" 2>/dev/null), standard error: $(head -c 300 "$other/$name/err.log" 2>/dev/null)):" >&2
        head -5 "$other/$name.diff" >&2
        failed=1
      fi
    done <"$runs"
  done
done
[ $failed -eq 0 ] || exit 1
scripts=$(wc -l <"$runs")
files=$(find native-w0 -type f ! -name status ! -name err.log | wc -l)
rows=$(cat native-w0/*/data.*.csv 2>/dev/null | wc -l)
echo "$scripts scripts, $count runs of the Windows tool (x87 and software type, 0 and 3 workers): the native tool's $files files ($rows CSV lines, snapshots, output) byte for byte"
