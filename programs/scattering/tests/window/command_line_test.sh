#!/usr/bin/env bash
# scatter2d's own options, without a display: --help names them; a bad option or value gives
# one line and the usage on standard error with status 2, what was typed shown with its
# control bytes escaped, and the program never starts (it would print its graphics error on
# standard output); an output given twice is refused; a write-protected CSV is refused and
# kept, and a --shots folder that cannot be written refused with the reason; good options start the program,
# here its graphics error. (What every program's window shares, --version, --program and a
# standard output that cannot be written, is tests/window/command_line_test.sh's.)
#
# usage: command_line_test.sh SCATTER2D [...]   (the other arguments of a window test not used)
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
program=$1
temporary_work

# Runs the program with the arguments and no display; sets status, out and err.
run() {
  status=0
  "${without_display[@]}" timeout 60 "$program" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

run --help
[ $status -eq 0 ] || fail "--help: exit status $status"
[ -z "$err" ] || fail "--help: standard error has '$err'"
usage=$out
[[ $usage == "usage: scatter2d [OPTION]..."* ]] || fail "--help shows '$usage'"
for option in --adapter --fullscreen --trajectories --shots --program --help --version; do
  grep -q -- "^  $option" <<<"$usage" || fail "--help does not name $option"
done

mkdir "$work/shots"
while IFS='|' read -r args line; do
  # shellcheck disable=SC2086  # the arguments are split on blanks on purpose
  run $args
  [ $status -eq 2 ] || fail "$args: exit status $status, not 2"
  [ -z "$out" ] || fail "$args: the program started ('$out')"
  [ "$err" = "scatter2d: $line
$usage" ] || fail "$args: standard error has '$err'"
done <<EOF2
--bogus|unknown option '--bogus'
-x|unknown option '-x'
--help=now|option '--help' takes no value
--fullscreen=yes|option '--fullscreen' takes no value
--adapter|option '--adapter' needs a value
--adapter xga|--adapter takes vga, ega, ega64, cga, mcga, herc, not 'xga'
--adapter=none|--adapter takes vga, ega, ega64, cga, mcga, herc, not 'none'
--shots $work/missing|--shots: no folder '$work/missing'
--shots $work/err|--shots: no folder '$work/err'
--trajectories=|--trajectories takes a file name
--adapter cga extra|unexpected argument 'extra'
--adapter=$(printf '\033[31m')red|--adapter takes vga, ega, ega64, cga, mcga, herc, not '\\x1b[31mred'
--shots=$(printf 'a\001b')|--shots: no folder 'a\\x01b'
--shots $work/shots --shots=$work/shots|--shots given twice: '$work/shots' and '$work/shots'
--trajectories a.csv --traj b.csv|--trajectories given twice: 'a.csv' and 'b.csv'
EOF2

# A file whose mode forbids its user to write it is refused, as the shell's > refuses it (the
# superuser may write any file, so the case runs as an ordinary user).
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
mkdir "$work/protected"
echo before >"$work/protected/ro.csv"
chmod 444 "$work/protected/ro.csv"
chmod 777 "$work" "$work/protected"
status=0
"${without_display[@]}" "${as_user[@]}" "$program" --trajectories "$work/protected/ro.csv" </dev/null >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 2 ] || fail "a write-protected CSV: exit status $status"
[ "$(sed -n 1p "$work/err")" = "scatter2d: cannot write $work/protected/ro.csv: Permission denied" ] ||
  fail "a write-protected CSV: standard error has '$(cat "$work/err")'"
[ "$(cat "$work/protected/ro.csv")" = before ] || fail "the write-protected CSV was replaced"
[ "$(ls -A "$work/protected")" = ro.csv ] || fail "a temporary file is left: $(ls -A "$work/protected")"

# A PrintScreen folder that cannot be written is refused at the start, with the reason.
mkdir "$work/read-only"
chmod 555 "$work/read-only"
status=0
"${without_display[@]}" "${as_user[@]}" "$program" --shots "$work/read-only" </dev/null >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 2 ] && [ ! -s "$work/out" ] || fail "a read-only --shots folder: status $status, '$(cat "$work/out")'"
[ "$(sed -n 1p "$work/err")" = "scatter2d: --shots: cannot write in '$work/read-only': Permission denied" ] ||
  fail "a read-only --shots folder: standard error has '$(cat "$work/err")'"

# Good options start the program: here, without a display, its graphics error (and the
# reason), status 1.
for args in "" "--adapter CGA" "--fullscreen" "--shots $work/shots" "--adapter=herc --fullscreen" \
  "--program scattering --adapter ega"; do
  # shellcheck disable=SC2086
  run $args
  [ $status -eq 1 ] || fail "'$args': exit status $status"
  [ "$(sed -n 1p <<<"$out")" = "Graphics Error: Graphics hardware not detected" ] || fail "'$args': '$out'"
done

echo "command line test passed"
