#!/usr/bin/env bash
# Where no display can be opened, the graphics start fails cleanly: the message on the
# terminal, one key read from standard input (the end of the input counts as one), and exit
# status 0.
#
# usage: no_display_test.sh SCATTER2D
set -euo pipefail

program=$1
readonly expected="Graphics Error: Graphics hardware not detected"
readonly limit=60

no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SCATTER2D_TRACE SDL_VIDEODRIVER=x11 \
    SDL_AUDIODRIVER=dummy timeout "$limit" "$program" "$@"
}

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The end of the input is the key.
status=0
no_display </dev/null >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 0 ] || fail "exit status $status at the end of the input"
[ "$(cat "$work/out")" = "$expected" ] || fail "the terminal shows '$(cat "$work/out")'"
[ ! -s "$work/err" ] || fail "unexpected error output: $(cat "$work/err")"

# A key typed: the program waits for it after the message, then ends.
mkfifo "$work/keys"
no_display <"$work/keys" >"$work/out2" 2>&1 &
pid=$!
exec 3>"$work/keys"  # the input stays open: no end of input yet
waited=0
until grep -qx "$expected" "$work/out2"; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended before showing the message"
  [ $waited -lt $((limit * 10)) ] || fail "no message within $limit s"
  sleep 0.1
  waited=$((waited + 1))
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended without waiting for a key"
printf 'x' >&3
status=0
wait "$pid" || status=$?
pid=
exec 3>&-
[ $status -eq 0 ] || fail "exit status $status after a key"
echo "no-display test passed"
