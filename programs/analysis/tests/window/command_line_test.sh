#!/usr/bin/env bash
# Scattering Analysis's options in a window, without a display, as its own executable and as
# the default program's window runs it (--program analysis): --help is its usage, with both of its
# CSV files; --bins is its option (a name that cannot be written is refused as that file's, before
# any window); the scattering program's --trajectories is not, refused with the usage and
# status 2.
#
# usage: command_line_test.sh SCATTER2D_ANALYSIS [...]   with SCATTER2D_DEFAULT_WINDOW the
#        default program's window (the other arguments of a window test not used)
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
program=$1
default=${SCATTER2D_DEFAULT_WINDOW:?names the default program window}
temporary_work

run() {
  status=0
  "${without_display[@]}" timeout 60 "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

for command in "$program" "$default --program analysis"; do
  name=$(basename "${command%% *}")
  # shellcheck disable=SC2086  # the words of the command apart on purpose
  run $command --help
  [ $status -eq 0 ] &&
    [ "$(sed -n 1p <<<"$out")" = "usage: scatter2d-analysis [--data FILE.csv] [--bins FILE.csv]" ] ||
    fail "$command --help: status $status, '$out'"
  grep -q "^  --bins FILE  write the analysis program's cross-sections" <<<"$out" ||
    fail "$command --help does not offer --bins: '$out'"
  # shellcheck disable=SC2086
  run $command --bins "$work/no-folder/b.csv"
  [ $status -eq 2 ] && [ -z "$out" ] &&
    [ "$(sed -n 1p <<<"$err")" = "$name: cannot write $work/no-folder/b.csv: No such file or directory" ] ||
    fail "$command --bins into a missing folder: status $status, '$err'"
  # shellcheck disable=SC2086
  run $command --trajectories "$work/t.csv"
  [ $status -eq 2 ] && [ -z "$out" ] &&
    [ "$(sed -n 1p <<<"$err")" = "$name: unknown or incomplete argument '--trajectories'" ] ||
    fail "$command --trajectories: status $status, '$err'"
  [ ! -e "$work/t.csv" ] || fail "$command --trajectories: a file was written"
done

echo "analysis command line test passed"
