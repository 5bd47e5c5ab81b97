#!/usr/bin/env bash
# scatter2d's command line, without a display: --help and --version on standard output with
# status 0; a bad option or value gives one line and the usage on standard error with status 2,
# and the program never starts (it would print its graphics error on standard output).
#
# usage: command_line_test.sh SCATTER2D SCATTER2D_REPLAY VERSION
set -euo pipefail

program=$1
replay=$2
version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program with the arguments and no display; sets status, out and err.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    timeout 60 "$program" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

run --help
[ $status -eq 0 ] || fail "--help: exit status $status"
[ -z "$err" ] || fail "--help: standard error has '$err'"
usage=$out
[[ $usage == "usage: scatter2d [OPTION]..."* ]] || fail "--help shows '$usage'"
for option in --adapter --fullscreen --trajectories --shots --help --version; do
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
EOF2

# Good options start the program: here, without a display, its graphics error.
for args in "" "--adapter CGA" "--fullscreen" "--shots $work/shots" "--adapter=herc --fullscreen"; do
  # shellcheck disable=SC2086
  run $args
  [ $status -eq 0 ] || fail "'$args': exit status $status"
  [ "$out" = "Graphics Error: Graphics hardware not detected" ] || fail "'$args': '$out'"
done

echo "command line test passed"
