#!/usr/bin/env bash
# What the window's command line does for every program of the list, without a display, as
# the default program's window (which runs the others by --program) takes it: --help and
# --version on standard output with status 0, or "cannot write standard output" and status 2
# where it cannot be written (the replay tool's too); --version ends the parse; --program
# offers and names the programs of the list, refuses another name or none with one line and
# the usage on standard error (status 2, control bytes escaped), starts each program (here its
# graphics error, status 1), and each program refuses an option it does not know without
# starting. The programs' own options are their folders' tests.
#
# usage: command_line_test.sh SCATTER2D SCATTER2D_REPLAY VERSION LIST
set -euo pipefail

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=$1
replay=$2
version=$3
list=$4
command=$(basename "$program")
temporary_work

# The programs' names, as the list gives them (each folder's name), joined by ", ".
names=()
while read -r folder; do names+=("$(basename "$folder")"); done < <(sed -e 's/[[:space:]]*#.*//' -e '/^[[:space:]]*$/d' "$list")
[ ${#names[@]} -gt 0 ] || fail "no program in $list"
joined=$(printf '%s, ' "${names[@]}")
joined=${joined%, }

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
grep -q -- "^  --program NAME .*: $joined$" <<<"$usage" || fail "--help does not list the programs: '$usage'"

run --version
[ $status -eq 0 ] || fail "--version: exit status $status"
[ -z "$err" ] || fail "--version: standard error has '$err'"
arithmetic=$("$replay" --version | sed -n 2p)
expected="$command $version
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
run --version --program pendulum
[ $status -eq 0 ] && [ "$out" = "$expected" ] || fail "--version --program pendulum: status $status, '$out'"

while IFS='|' read -r args line; do
  # shellcheck disable=SC2086  # the arguments are split on blanks on purpose
  run $args
  [ $status -eq 2 ] || fail "$args: exit status $status, not 2"
  [ -z "$out" ] || fail "$args: the program started ('$out')"
  [ "$err" = "$command: $line
$usage" ] || fail "$args: standard error has '$err'"
done <<EOF2
--program pendulum|no program 'pendulum' (there are: $joined)
--program=$(printf 'p\033')|no program 'p\\x1b' (there are: $joined)
--program|--program takes one of $joined
--program=|--program takes one of $joined
EOF2

# Each program of the list: started by --program NAME (here, without a display, its graphics
# error and the reason, status 1); an option it does not know refused, and it never starts.
for name in "${names[@]}"; do
  run --program "$name"
  [ $status -eq 1 ] || fail "--program $name: exit status $status"
  [ "$(sed -n 1p <<<"$out")" = "Graphics Error: Graphics hardware not detected" ] || fail "--program $name: '$out'"
  run --program="$name" --no-such-option
  [ $status -eq 2 ] && [ -z "$out" ] || fail "--program=$name --no-such-option: status $status, '$out'"
  [[ $(sed -n 1p <<<"$err") == "$command: "*"'--no-such-option'"* ]] ||
    fail "--program=$name --no-such-option: standard error has '$err'"
done

echo "command line test passed"
