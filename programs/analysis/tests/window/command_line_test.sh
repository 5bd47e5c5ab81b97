#!/usr/bin/env bash
# Scattering Analysis's options in a window, without a display, as its own executable and as
# the default program's window runs it (--program analysis, before or after the rest): --help
# is its usage, with both of its CSV files; the window's options are its own too, with its
# --data; --bins is its option (a name that cannot be written is refused as that file's,
# before any window); the scattering program's --trajectories is not its data file, refused by
# name with the usage and status 2; --data without a name or given twice is refused; nothing
# is written.
#
# usage: command_line_test.sh SCATTER2D_ANALYSIS [...]   with SCATTER2D_DEFAULT_WINDOW the
#        default program's window (the other arguments of a window test not used)
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
program=$1
default=${SCATTER2D_DEFAULT_WINDOW:?names the default program window}
temporary_work

# Runs the command's words, then the arguments, with no display; sets status, out and err.
run() {
  status=0
  "${without_display[@]}" timeout 60 "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

own=$(basename "$program")
for command in "$program" "$default --program analysis"; do
  name=$(basename "${command%% *}")
  usage_line="usage: $own [OPTION]..."
  [ "$command" = "$program" ] || usage_line="usage: $name --program analysis [OPTION]..."
  # shellcheck disable=SC2086  # the words of the command apart on purpose
  run $command --help
  [ $status -eq 0 ] && [ "$(sed -n 1p <<<"$out")" = "$usage_line" ] ||
    fail "$command --help: status $status, '$out'"
  grep -q -- '^  --data FILE ' <<<"$out" || fail "$command --help does not offer --data: '$out'"
  grep -q "^  --bins FILE  *write the analysis program's cross-sections" <<<"$out" ||
    fail "$command --help does not offer --bins: '$out'"
  grep -q -- '--trajectories' <<<"$out" && fail "$command --help offers --trajectories: '$out'"
  usage=$out
  # shellcheck disable=SC2086
  run $command --bins "$work/no-folder/b.csv"
  [ $status -eq 2 ] && [ -z "$out" ] &&
    [ "$(sed -n 1p <<<"$err")" = "$name: cannot write $work/no-folder/b.csv: No such file or directory" ] ||
    fail "$command --bins into a missing folder: status $status, '$err'"

  # The window's options with its data file: it starts, here to its graphics error, and the
  # file of a program that never ran is not made.
  # shellcheck disable=SC2086
  run $command --adapter cga --data "$work/d.csv" --full --shots "$work"
  [ $status -eq 1 ] && [ "$(sed -n 1p <<<"$out")" = "Graphics Error: Graphics hardware not detected" ] ||
    fail "$command with the window's options: status $status, '$out' '$err'"
  grep -qxF "$name: $work/d.csv not written: the program could not start" <<<"$err" ||
    fail "$command: standard error has '$err'"

  while IFS='|' read -r args line; do
    # shellcheck disable=SC2086  # the arguments are split on blanks on purpose
    run $command $args
    [ $status -eq 2 ] && [ -z "$out" ] || fail "$command $args: status $status, '$out'"
    [ "$err" = "$name: $line
$usage" ] || fail "$command $args: standard error has '$err'"
  done <<EOF2
--trajectories $work/t.csv|--trajectories writes the projectiles of the scattering program; analysis has none
--data=|--data takes a file name
--data $work/a.csv --data=$work/b.csv|--data given twice: '$work/a.csv' and '$work/b.csv'
--bogus|unknown option '--bogus'
EOF2
  ls "$work"/*.csv >/dev/null 2>&1 && fail "$command: a file was written: $(ls "$work")"
done

# --program after the options is the same choice.
run "$default" --data "$work/d.csv" --program analysis
[ $status -eq 1 ] || fail "--data before --program analysis: status $status, '$err'"

echo "analysis command line test passed"
