#!/usr/bin/env bash
# Every way the program in a window can be ended, with --trajectories: Esc on the form, QUIT,
# the window's close button, SIGINT, SIGTERM, SIGHUP and the X server ending. Each run plots
# two beams (Enter, New Data, Enter) and is then ended; after each, the folder holds exactly
# the CSV, which is the headless replay's CSV of the same two beams byte for byte, and no
# temporary file. Then the same endings from outside in the middle of a third, large beam: the
# CSV holds the two completed beams, or the third too when it was completed before the end
# was seen, never part of a beam; a second signal before the end ends the program at once,
# with no file and no temporary file left. Each run has an X server of its own (Xvfb), so that one can be
# ended.
#
# usage: endings_test.sh SCATTER2D SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "2D Scattering Program" 640 480 "$@"

cat >replay.script <<EOF2
date $today
key Enter
snap expected-plot.png
key n
snap expected-form.png
key Enter
key n
key Esc
EOF2
"$replay" --trajectories expected.csv replay.script >replay.log || fail "the headless replay failed: $(cat replay.log)"
[ "$(cut -d, -f1 expected.csv | sort -u | tr '\n' ' ')" = "1 2 pass " ] ||
  fail "the replay's CSV does not hold two beams"

# The same and a third beam of 5,000 projectiles.
cat >replay-big.script <<EOF2
date $today
key Enter
key n
key Enter
key n
key Tab
key Tab
key Del 10
type 5000
snap expected-big-form.png
key Enter
key q
EOF2
"$replay" --trajectories expected-big.csv replay-big.script >replay-big.log ||
  fail "the headless replay of the large beam failed: $(cat replay-big.log)"
two_beam_bytes=$(stat -c %s expected.csv)

# The program, started with SIGINT at its default (a background job's would be ignored), in
# its own folder; two beams plotted.
two_beams() {
  mkdir "$1"
  cd "$1"
  env --default-signal=INT "$program" --trajectories run.csv >../program.log 2>&1 &
  pid=$!
  cd ..
  find_window
  focus_window
  xdo key Return
  expect_picture expected-plot.png "$1-plot-1"
  xdo key n
  expect_picture expected-form.png "$1-form-2"
  xdo key Return
  expect_picture expected-plot.png "$1-plot-2"
  [ -z "$(find "$1" -name run.csv)" ] || fail "$1: the CSV is at its name before the end"
}

# Waits for the end; the status must be $2.
expect_end() {
  await_end "$1: the program did not end"
  [ "$end_status" -eq "$2" ] || fail "$1: exit status $end_status, not $2"
}

while IFS='|' read -r name how status; do
  start_x
  rm -f program.log
  two_beams "$name"
  case $how in
    esc)
      xdo key n
      expect_picture expected-form.png "$name-form-3"
      xdo key Escape
      ;;
    quit) xdo key q ;;
    close) "$probe" close "$window" || fail "$name: the window cannot be asked to close" ;;
    x-server) stop_x ;;
    *) kill "-$how" "$pid" ;;
  esac
  expect_end "$name" "$status"
  [ "$(ls -A "$name")" = run.csv ] || fail "$name: the folder holds $(ls -A "$name" | tr '\n' ' ')"
  cmp -s "$name/run.csv" expected.csv || fail "$name: the CSV is not the replay's two beams"
  if [ "$how" = x-server ]; then
    grep -Eq "X connection to .* broken|fatal IO error" program.log ||
      fail "$name: Xlib did not say the connection was lost: $(cat program.log)"
  fi
  stop_x
  echo "$name: exit status $status, the CSV whole"
done <<EOF2
Esc|esc|0
Quit|quit|0
CloseButton|close|0
Interrupt|INT|0
Terminate|TERM|0
HangUp|HUP|0
XServerEnds|x-server|1
EOF2

# Signal $1 (its number) is no longer waiting for the program to take it (pending, for the
# thread or the process); so too when the program has ended.
taken() {
  local mask
  for mask in $(awk '/^(SigPnd|ShdPnd):/ { print $2 }' "/proc/$pid/status" 2>/dev/null); do
    [ $(((16#$mask >> ($1 - 1)) & 1)) -eq 0 ] || return 1
  done
}

# In the middle of the large beam: the temporary file has grown past the two beams.
while IFS='|' read -r name how; do
  start_x
  rm -f program.log
  two_beams "$name"
  xdo key n
  expect_picture expected-form.png "$name-form-3"
  xdo key Tab Tab
  xdo key --delay 20 Delete Delete Delete Delete Delete Delete Delete Delete Delete Delete
  xdo type --delay 50 5000
  expect_picture expected-big-form.png "$name-big-form"
  xdo key Return
  waited=0
  until [ "$(find "$name" -name '.run.csv.tmp-*' -size +$((two_beam_bytes / 1024 + 64))k | wc -l)" -eq 1 ]; do
    kill -0 "$pid" 2>/dev/null || fail "$name: the program ended before the large beam"
    [ $waited -lt $((limit * 100)) ] || fail "$name: the large beam did not start"
    sleep 0.01
    waited=$((waited + 1))
  done
  case $how in
    x-server) stop_x ;;
    twice)  # the second once the program has taken the first, so that the two are not one
      kill -TERM "$pid"
      wait_until "$name: the program does not take SIGTERM" taken 15
      kill -TERM "$pid" 2>/dev/null || true
      ;;
    *) kill "-$how" "$pid" ;;
  esac
  await_end "$name: the program did not end"
  status=$end_status
  [ -z "$(find "$name" -name '.run.csv.tmp-*')" ] || fail "$name: a temporary file is left"
  if [ "$how" = twice ] && [ ! -e "$name/run.csv" ]; then
    # Ended at once: nothing at the name, and standard error says so.
    [ "$status" -eq 143 ] || fail "$name: exit status $status"
    grep -qx "scatter2d: run.csv not written: ended by a signal" program.log ||
      fail "$name: no word of the file not written: $(cat program.log)"
  else
    # (Two signals may also come after the program has put the file at its name.)
    expected_status=0
    [ "$how" = x-server ] && expected_status=1
    [ "$how" = twice ] && [ "$status" -eq 143 ] && expected_status=143
    [ "$status" -eq "$expected_status" ] || fail "$name: exit status $status"
    [ "$(ls -A "$name")" = run.csv ] || fail "$name: the folder holds $(ls -A "$name" | tr '\n' ' ')"
    cmp -s "$name/run.csv" expected.csv || cmp -s "$name/run.csv" expected-big.csv ||
      fail "$name: the CSV is neither the two completed beams nor the three"
  fi
  stop_x
  echo "$name: exit status $status, $(cut -d, -f1 "$name/run.csv" 2>/dev/null | sort -u | grep -vc pass || true) beams"
done <<EOF2
TerminateMidBeam|TERM
HangUpMidBeam|HUP
XServerEndsMidBeam|x-server
TwoSignalsMidBeam|twice
EOF2

echo "endings test passed"
