#!/usr/bin/env bash
# Scattering Analysis's options in a window, without a display, as its own executable and as
# the default program's window runs it (--program analysis): --help is its usage; the scattering
# program's --trajectories is not its option, refused with the usage and status 2.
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
  [ $status -eq 0 ] && [ "$(sed -n 1p <<<"$out")" = "usage: scatter2d-analysis [--data FILE.csv]" ] ||
    fail "$command --help: status $status, '$out'"
  # shellcheck disable=SC2086
  run $command --trajectories "$work/t.csv"
  [ $status -eq 2 ] && [ -z "$out" ] &&
    [ "$(sed -n 1p <<<"$err")" = "$name: unknown or incomplete argument '--trajectories'" ] ||
    fail "$command --trajectories: status $status, '$err'"
  [ ! -e "$work/t.csv" ] || fail "$command --trajectories: a file was written"
done

echo "analysis command line test passed"
