#!/usr/bin/env bash
# The Driven Oscillator, the example program on the screen library, in a window on a virtual
# X display (run under xvfb-run): its window is found by its own title, read back as colour
# numbers and compared with the headless replay of the same input: the form; a click that
# turns the drive switch on; Enter: the plot; P: the phase plot; Q quits with exit status 0.
#
# usage: example_window_test.sh EXAMPLE_OSCILLATOR SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

program=$1
replay=$2
probe=$3
work=$4

export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
unset SCATTER2D_ADAPTER

readonly title="Driven Oscillator"
readonly width=640 height=480
readonly limit=120

mkdir -p "$work"
cd "$work"
rm -f ./*.png ./*.log ./*.script

pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -f program.log ] && sed 's/^/  program: /' program.log >&2
  exit 1
}

# The drive switch stands in cell (30, 14) of the form: pixel (236, 320).
printf '%s\n' "date $(date +%F)" "snap expected-form.png" "click 236 320" "key Enter" \
  "snap expected-plot.png" "key p" "snap expected-phase.png" "key q" >replay.script
"$replay" --program oscillator replay.script >replay.log ||
  fail "the headless replay failed: $(cat replay.log)"

"$program" >program.log 2>&1 &
pid=$!
window=$(timeout "$limit" xdotool search --sync --name "^$title\$" | head -n 1) ||
  fail "no window titled \"$title\" within $limit s"
[ -n "$window" ] || fail "no window titled \"$title\""

expect_picture() {
  "$probe" grab "$window" $width $height "shown-$2.png" "$1" "$limit" ||
    fail "the window does not show the $2 (shown-$2.png, expected $1)"
}

expect_picture expected-form.png form
timeout "$limit" xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
read -r x y < <("$probe" point "$window" $width $height 236 320) || fail "no point in the window"
timeout "$limit" xdotool mousemove --sync "$x" "$y" click 1
timeout "$limit" xdotool key Return
expect_picture expected-plot.png plot
timeout "$limit" xdotool key p
expect_picture expected-phase.png phase
timeout "$limit" xdotool key q

waited=0 status=0
while kill -0 "$pid" 2>/dev/null; do
  [ $waited -lt $((limit * 10)) ] || fail "the program did not end after QUIT"
  sleep 0.1
  waited=$((waited + 1))
done
wait "$pid" || status=$?
pid=
[ $status -eq 0 ] || fail "exit status $status after QUIT"
echo "example window test passed"
