#!/usr/bin/env bash
# The ways a Windows program is ended, under wine, with its output files: the program in a
# window with --trajectories ended by Esc on the form, QUIT, its close
# button, a request to end (taskkill, which asks its window to close) and the end of the
# session (a log-off, wineboot --end-session), each after two beams (Enter, New Data, Enter):
# the folder then holds exactly the CSV, the headless replay's two beams byte for byte, and no
# temporary file; a log-off in the middle of a third, large beam keeps the two completed beams,
# or the three, never part of a beam. Then the replay tool, a console program, interrupted by
# Ctrl+C in the middle of a large beam: the file that was at the name keeps what it held, no
# temporary file is left, and standard error says the file was not written.
#
# usage: endings_test.sh SCATTER2D.exe SCATTER2D-REPLAY.exe NATIVE_REPLAY WINDOW_PROBE WORK_DIR
# (WINEPREFIX: a prefix of the test's own, made on first use)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
windows_replay=$(realpath "$2")
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"
launcher=$(mktemp)
trap 'rm -f "$launcher"; cleanup' EXIT
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$launcher"
chmod +x "$launcher"
window_test "2D Scattering Program" 640 480 "$launcher" "${@:3}"
use_prefix "${WINEPREFIX:?the wine prefix}"
start_x  # an X server of the test's own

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

# The program in the folder $1, two beams plotted.
two_beams() {
  mkdir "$1"
  cd "$1"
  "$program" --trajectories run.csv >../program.log 2>&1 &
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

end_program() {  # how
  case $1 in
    esc)
      xdo key n
      expect_picture expected-form.png "$name-form-3"
      xdo key Escape
      ;;
    quit) xdo key q ;;
    close) "$probe" close "$window" || fail "$name: the window cannot be asked to close" ;;
    taskkill) wine taskkill /im "$(basename "$exe")" >/dev/null || fail "$name: taskkill failed" ;;
    log-off) wine wineboot --end-session || fail "$name: wineboot --end-session failed" ;;
  esac
}

while IFS='|' read -r name how; do
  two_beams "$name"
  end_program "$how"
  await_end "$name: the program did not end"
  [ "$end_status" -eq 0 ] || fail "$name: exit status $end_status"
  [ "$(ls -A "$name")" = run.csv ] || fail "$name: the folder holds $(ls -A "$name" | tr '\n' ' ')"
  cmp -s "$name/run.csv" expected.csv || fail "$name: the CSV is not the replay's two beams"
  echo "$name: exit status 0, the CSV whole"
done <<EOF2
Esc|esc
Quit|quit
CloseButton|close
EndTask|taskkill
LogOff|log-off
EOF2

# A log-off in the middle of the large beam: the temporary file has grown past the two beams.
name=LogOffMidBeam
two_beams "$name"
xdo key n
expect_picture expected-form.png "$name-form-3"
xdo key Tab Tab
xdo key --delay 20 Delete Delete Delete Delete Delete Delete Delete Delete Delete Delete
xdo type --delay 50 5000
expect_picture expected-big-form.png "$name-big-form"
xdo key Return
grown() { [ "$(find "$name" -name '.run.csv.tmp-*' -size +$((two_beam_bytes / 1024 + 64))k | wc -l)" -eq 1 ]; }
wait_until "$name: the large beam did not start" grown
end_program log-off
await_end "$name: the program did not end"
[ "$end_status" -eq 0 ] || fail "$name: exit status $end_status"
[ "$(ls -A "$name")" = run.csv ] || fail "$name: the folder holds $(ls -A "$name" | tr '\n' ' ')"
cmp -s "$name/run.csv" expected.csv || cmp -s "$name/run.csv" expected-big.csv ||
  fail "$name: the CSV is neither the two completed beams nor the three"
echo "$name: exit status 0, $(cut -d, -f1 "$name/run.csv" | sort -u | grep -vc pass) beams"

# The replay tool: Ctrl+C (wine passes SIGINT on as the console's Ctrl+C) in a large beam,
# over a file that is already at the name.
name=ReplayInterrupted
mkdir "$name"
cd "$name"
printf 'date %s\nkey Tab\nkey Tab\nkey Del 10\ntype 20000\nkey Enter\nkey q\n' "$today" >big.script
echo "the old table" >big.csv
wine "$windows_replay" --workers 0 --trajectories big.csv big.script >out.log 2>err.log &
pid=$!
started() { [ -n "$(find . -name '.big.csv.tmp-*' -size +64k)" ]; }
wait_until "$name: the beam did not start" started
kill -INT "$pid"
await_end "$name: the replay tool did not end"
[ "$end_status" -ne 0 ] || fail "$name: exit status 0 after Ctrl+C"
[ "$(cat big.csv)" = "the old table" ] || fail "$name: the file at the name lost what it held"
[ -z "$(find . -name '.big.csv.tmp-*')" ] || fail "$name: a temporary file is left"
grep -qxF "scatter2d-replay: big.csv not written: interrupted" err.log ||
  fail "$name: standard error does not say the file was not written: $(cat err.log)"
cd ..
echo "$name: exit status $end_status, the old file kept"

wineserver -k 2>/dev/null || true  # the prefix is the test's own
echo "endings test under wine passed"
