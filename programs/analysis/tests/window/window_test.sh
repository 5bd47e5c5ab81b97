#!/usr/bin/env bash
# Scattering Analysis in its own window on a virtual X display (run under xvfb-run), with
# --data: its window is found by its title, read back as colour numbers and compared with the
# headless replay of the same input: the form; Enter: theta against b; C: the cross-section
# with Rutherford's curve; Q quits with exit status 0, and the CSV the window wrote is byte for
# byte the one the replay tool writes.
#
# usage: window_test.sh SCATTER2D_ANALYSIS SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "Scattering Analysis" 640 480 "$@"

printf '%s\n' "date $today" "snap expected-form.png" "key Enter" "snap expected-theta.png" \
  "key c" "snap expected-cross.png" "key q" >replay.script
"$replay" --program analysis --data expected.csv replay.script >replay.log ||
  fail "the headless replay failed: $(cat replay.log)"

start_program -- --data window.csv
expect_picture expected-form.png form
focus_window
xdo key Return
expect_picture expected-theta.png theta
xdo key c
expect_picture expected-cross.png cross-section
xdo key q
expect_exit_zero QUIT
cmp -s expected.csv window.csv || fail "the window's CSV differs from the replay tool's"
[ "$(wc -l <window.csv)" -eq 51 ] || fail "the window's CSV does not hold 50 projectiles"
echo "analysis window test passed"
