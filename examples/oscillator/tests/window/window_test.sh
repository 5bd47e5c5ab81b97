#!/usr/bin/env bash
# The Driven Oscillator, the example program on the screen library, in a window on a virtual
# X display (run under xvfb-run): its window is found by its own title, read back as colour
# numbers and compared with the headless replay of the same input: the form; a click that
# turns the drive switch on and Enter right after it, both in one polling pass of the
# program: the plot of the driven oscillator;
# P: the phase plot; Q quits with exit status 0.
#
# usage: window_test.sh EXAMPLE_OSCILLATOR SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "Driven Oscillator" 640 480 "$@"

# The drive switch stands in cell (32, 13) of the form: pixel (252, 300).
printf '%s\n' "date $today" "snap expected-form.png" "click 252 300" "key Enter" \
  "snap expected-plot.png" "key p" "snap expected-phase.png" "key q" >replay.script
"$replay" --program oscillator replay.script >replay.log ||
  fail "the headless replay failed: $(cat replay.log)"

start_program
expect_picture expected-form.png form
focus_window
read -r x y < <(window_point 252 300)
hold_program  # the click and the key reach the program in one polling pass
xdo mousemove --sync "$x" "$y" click 1 key Return
release_program
expect_picture expected-plot.png plot
xdo key p
expect_picture expected-phase.png phase
xdo key q
expect_exit_zero QUIT
echo "example window test passed"
