#!/usr/bin/env bash
# The Driven Oscillator, the example program on the screen library, in a window on a virtual
# X display (run under xvfb-run): its window is found by its own title, read back as colour
# numbers and compared with the headless replay of the same input: the form; a click that
# turns the drive switch on; Enter: the plot; P: the phase plot; Q quits with exit status 0.
#
# usage: example_window_test.sh EXAMPLE_OSCILLATOR SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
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
# shellcheck source=window_support.sh
source "$here/window_support.sh"

# The drive switch stands in cell (32, 13) of the form: pixel (252, 300).
# A key in the same polling pass as the click would be taken first and the click lost: Enter
# waits for the picture of the switch turned on.
printf '%s\n' "date $(date +%F)" "snap expected-form.png" "click 252 300" \
  "snap expected-switched.png" "key Enter" "snap expected-plot.png" "key p" \
  "snap expected-phase.png" "key q" >replay.script
"$replay" --program oscillator replay.script >replay.log ||
  fail "the headless replay failed: $(cat replay.log)"

start_program
expect_picture expected-form.png form
timeout "$limit" xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
read -r x y < <("$probe" point "$window" $width $height 252 300) || fail "no point in the window"
timeout "$limit" xdotool mousemove --sync "$x" "$y" click 1
expect_picture expected-switched.png switched
timeout "$limit" xdotool key Return
expect_picture expected-plot.png plot
timeout "$limit" xdotool key p
expect_picture expected-phase.png phase
timeout "$limit" xdotool key q
expect_exit_zero QUIT
echo "example window test passed"
