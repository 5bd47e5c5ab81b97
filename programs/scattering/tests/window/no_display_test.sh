#!/usr/bin/env bash
# Where no display can be opened, the graphics start fails cleanly: the message on the
# terminal, then the system's reason on a second line, one key read from standard input (the
# end of the input counts as one), and exit status 1 (a program that could not start has
# failed). With --trajectories no file is made, and standard error says so.
#
# usage: no_display_test.sh SCATTER2D [...]   (the other arguments of a window test not used)
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
readonly expected="Graphics Error: Graphics hardware not detected"
limit=60
temporary_work

no_display() {
  "${without_display[@]}" timeout "$limit" "$program" "$@"
}

# The program has shown the message in the file $1 and still runs.
message_shown() {
  grep -qx "$expected" "$1" && return 0
  [ -z "${2:-}" ] || kill -0 "$pid" 2>/dev/null || fail "the program ended before showing the message"
  return 1
}

# The program's own process under $pid (below the shell, env and timeout that start it).
program_process() {
  local process=$pid children
  until [ "/proc/$process/exe" -ef "$program" ]; do
    children=$(cat "/proc/$process/task/$process/children" 2>/dev/null) || return 1
    process=${children%% *}
    [ -n "$process" ] || return 1
  done
  echo "$process"
}

# The program waits in poll on its standard input, as it does for a key (and nowhere else
# once the message is shown); failing at once when it has ended instead.
waits_for_a_key() {
  kill -0 "$pid" 2>/dev/null || fail "the program ended without waiting for a key"
  local process
  process=$(program_process) && grep -q poll "/proc/$process/wchan" 2>/dev/null
}

# The message, then the reason in SDL's words.
shows_the_failure() {
  [ "$(sed -n 1p "$1")" = "$expected" ] || fail "the terminal shows '$(cat "$1")'"
  [[ "$(sed -n 2p "$1")" == "no window can be opened: "?* ]] || fail "no reason given: '$(cat "$1")'"
  [ "$(wc -l <"$1")" -eq 2 ] || fail "the terminal shows '$(cat "$1")'"
}

# The end of the input is the key.
status=0
no_display </dev/null >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 1 ] || fail "exit status $status at the end of the input"
shows_the_failure "$work/out"
[ ! -s "$work/err" ] || fail "unexpected error output: $(cat "$work/err")"

# No CSV of no beams.
status=0
(cd "$work" && no_display --trajectories run.csv </dev/null >"$work/out" 2>"$work/err") || status=$?
[ $status -eq 1 ] || fail "--trajectories: exit status $status"
shows_the_failure "$work/out"
[ "$(cat "$work/err")" = "scatter2d: run.csv not written: the program could not start" ] ||
  fail "--trajectories: standard error has '$(cat "$work/err")'"
[ -z "$(find "$work" -name '*run.csv*')" ] || fail "--trajectories left $(find "$work" -name '*run.csv*')"

# A key typed: the program waits for it after the message, then ends.
mkfifo "$work/keys"
no_display <"$work/keys" >"$work/out2" 2>&1 &
pid=$!
exec 3>"$work/keys"  # the input stays open: no end of input yet
wait_until "no message within $limit s" message_shown "$work/out2" running
wait_until "the program does not wait for a key on its standard input" waits_for_a_key
printf 'x' >&3
status=0
wait "$pid" || status=$?
pid=
exec 3>&-
[ $status -eq 1 ] || fail "exit status $status after a key"
shows_the_failure "$work/out2"

# A signal while the message waits for its key: the same end, nothing left behind.
for signal in INT TERM HUP; do
  rm -f "$work/keys" "$work/out3"
  mkfifo "$work/keys"
  cd "$work"
  "${without_display[@]}" env --default-signal=INT "$program" --trajectories signalled.csv \
    <"$work/keys" >"$work/out3" 2>&1 &
  pid=$!
  cd - >/dev/null
  exec 3>"$work/keys"
  wait_until "$signal: no message within $limit s" message_shown "$work/out3"
  kill -"$signal" "$pid" || fail "$signal: the program cannot be signalled"
  status=0
  wait "$pid" || status=$?
  pid=
  exec 3>&-
  [ $status -eq 1 ] || fail "$signal: exit status $status"
  [ -z "$(find "$work" -name '*signalled.csv*')" ] || fail "$signal: left $(find "$work" -name '*signalled.csv*')"
done
echo "no-display test passed"
