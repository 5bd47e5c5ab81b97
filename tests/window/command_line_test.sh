#!/usr/bin/env bash
# scatter2d's command line, without a display: --help and --version on standard output with
# status 0, or "cannot write standard output" and status 2 where it cannot be written (both
# programs); a bad option or value gives one line and the usage on standard error with status
# 2, what was typed shown with its control bytes escaped, and the program never starts (it
# would print its graphics error on standard output).
#
# usage: command_line_test.sh SCATTER2D SCATTER2D_REPLAY VERSION
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
replay=$2
version=$3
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

run --version
[ $status -eq 0 ] || fail "--version: exit status $status"
[ -z "$err" ] || fail "--version: standard error has '$err'"
arithmetic=$("$replay" --version | sed -n 2p)
expected="scatter2d $version
$arithmetic
adapters: vga, ega, ega64, cga, mcga, herc"
[ "$out" = "$expected" ] || fail "--version shows '$out', not '$expected'"
[[ $arithmetic == "arithmetic: "*" extended precision" ]] || fail "the arithmetic reads '$arithmetic'"

# A full or closed standard output: one line, status 2, both programs.
for tool in "$program" "$replay"; do
  name=$(basename "$tool")
  for option in --help --version; do
    while IFS='|' read -r redirect reason; do
      status=0
      eval "\"\$tool\" $option $redirect 2>\"\$work/err\"" || status=$?
      [ $status -eq 2 ] || fail "$name $option $redirect: exit status $status"
      [ "$(cat "$work/err")" = "$name: cannot write standard output: $reason" ] ||
        fail "$name $option $redirect: standard error has '$(cat "$work/err")'"
    done <<EOF3
>/dev/full|No space left on device
>&-|Bad file descriptor
EOF3
  done
done

# --help and --version end the parse: what follows them is not looked at.
run --version --bogus
[ $status -eq 0 ] && [ "$out" = "$expected" ] || fail "--version --bogus: status $status, '$out'"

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
--program pendulum|no program 'pendulum' (there are: scattering, oscillator, analysis)
--program=$(printf 'p\033')|no program 'p\\x1b' (there are: scattering, oscillator, analysis)
--program|--program takes one of scattering, oscillator, analysis
--program=|--program takes one of scattering, oscillator, analysis
EOF2

# --program NAME runs another program of the list: its own help, its own refusals.
grep -q -- "^  --program NAME .*: scattering, oscillator, analysis$" <<<"$usage" ||
  fail "--help does not list the programs: '$usage'"
run --version --program pendulum
[ $status -eq 0 ] && [ "$out" = "$expected" ] || fail "--version --program pendulum: status $status, '$out'"
run --program analysis --help
[ $status -eq 0 ] && [ "$(sed -n 1p <<<"$out")" = "usage: scatter2d-analysis [--data FILE.csv]" ] ||
  fail "--program analysis --help: status $status, '$out'"
run --program=oscillator --adapter cga
[ $status -eq 2 ] && [ "$err" = "scatter2d: oscillator takes no options, not '--adapter'" ] ||
  fail "--program=oscillator --adapter cga: status $status, '$err'"
run --program analysis --trajectories "$work/t.csv"
[ $status -eq 2 ] && [ "$(sed -n 1p <<<"$err")" = "scatter2d: unknown or incomplete argument '--trajectories'" ] ||
  fail "--program analysis --trajectories: status $status, '$err'"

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

# Good options start the program: here, without a display, its graphics error (and the
# reason), status 1.
for args in "" "--adapter CGA" "--fullscreen" "--shots $work/shots" "--adapter=herc --fullscreen" \
  "--program scattering --adapter ega" "--program=analysis" "--program oscillator"; do
  # shellcheck disable=SC2086
  run $args
  [ $status -eq 1 ] || fail "'$args': exit status $status"
  [ "$(sed -n 1p <<<"$out")" = "Graphics Error: Graphics hardware not detected" ] || fail "'$args': '$out'"
done

echo "command line test passed"
