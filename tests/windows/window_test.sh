#!/usr/bin/env bash
# The program in a window, cross-built for Windows, under wine on a virtual X display (an Xvfb
# of the test's own), driven by keys and the mouse through xdotool, its window read back as
# colour numbers and compared with the native headless replay of the same input:
#   1. the form as the program starts; "3" typed into the case field, a click on the number of
#      projectiles, "9" typed there and Enter: the plot with its menu; PrintScreen twice: two
#      pictures in the --shots folder (given with '\'), each the replay's snapshot byte for
#      byte, named on standard error; the window's close button ends the program with exit
#      status 0 and the --trajectories CSV, named with '\' and with characters of no code page,
#      is the replay's, whole;
#   2. Enter on the defaults: the replay's default beam (the scattering program's golden
#      picture but for the date); Q quits with status 0 and the CSV over the first run's is
#      the second run's; then --program analysis: its form, Esc ends it with status 0.
# Every wait polls with a generous time limit, so a slow machine only makes the test slower.
#
# usage: window_test.sh SCATTER2D.exe SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR  (WINEPREFIX: a
# prefix of the test's own, made on first use)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"
# The program as lib.sh starts it: wine, in the process the test holds and waits for.
launcher=$(mktemp)
trap 'rm -f "$launcher"; cleanup' EXIT
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$launcher"
chmod +x "$launcher"
window_test "2D Scattering Program" 640 480 "$launcher" "${@:2}"
use_prefix "${WINEPREFIX:?the wine prefix}"
start_x  # an X server of the test's own

cat >replay.script <<EOF
date $today
snap expected-form.png
type 3
click 213 219
type 9
key Enter
snap expected-plot.png
key q
EOF
"$replay" --trajectories expected.csv replay.script >replay.log || fail "the headless replay failed: $(cat replay.log)"
sed "s/^date .*/date $today/" "$here/../../programs/scattering/tests/replays/default_beam.script" >replay-default.script
"$replay" --trajectories expected-default.csv replay-default.script >replay-default.log ||
  fail "the headless replay failed: $(cat replay-default.log)"
printf 'date %s\nsnap expected-analysis.png\nkey Esc\n' "$today" >replay-analysis.script
"$replay" --program analysis replay-analysis.script >replay-analysis.log ||
  fail "the headless replay failed: $(cat replay-analysis.log)"

screenshots_told() { [ "$(grep -c '^scatter2d: screenshot saved as ' program.log)" -ge "$1" ]; }
expect_screenshots() {
  wait_until "no word of screenshot $1 on standard error" screenshots_told "$1"
}

# 1. keys and mouse, the plot, screenshots, the close button, the trajectories
mkdir shots θ-теория
start_program -- --shots 'shots\' --trajectories 'θ-теория\прогон 1.csv'
expect_picture expected-form.png form
focus_window
read -r x y < <(window_point 213 219)
# The key, the click and the keys while the program is held, so that they reach it in order
# in one polling pass.
hold_program
xdo key 3 mousemove --sync "$x" "$y" click 1 key 9 Return
release_program
expect_picture expected-plot.png plot
xdo key Print
expect_screenshots 1
xdo key Print
expect_screenshots 2
expect_picture expected-plot.png plot-after-screenshots
[ -z "$(ls θ-теория)" ] || fail "the CSV is at its name before the program ended"
"$probe" close "$window" || fail "the window cannot be asked to close"
expect_exit_zero "closing the window"
shots=(shots/scatter2d-*.png)
[ ${#shots[@]} -eq 2 ] || fail "the shots folder holds ${shots[*]}, not two pictures"
for shot in "${shots[@]}"; do
  name=$(basename "$shot")
  [[ $name =~ ^scatter2d-[0-9]{8}-[0-9]{6}(-1)?\.png$ ]] || fail "a picture is named $shot"
  grep -qxF "scatter2d: screenshot saved as shots\\$name" program.log || fail "$shot not named on standard error"
  cmp -s "$shot" expected-plot.png || fail "$shot is not the replay's picture of the plot"
done
cmp -s "θ-теория/прогон 1.csv" expected.csv || fail "the window's CSV differs from the replay's"
[ "$(ls -A θ-теория)" = "прогон 1.csv" ] || fail "the CSV's folder holds $(ls -A θ-теория)"

# 2. the default beam, Q, the CSV replaced; the analysis program by --program
start_program -- --trajectories 'θ-теория\прогон 1.csv'
expect_picture expected-form.png form-again
focus_window
xdo key Return
expect_picture beam.png default-beam
xdo key q
expect_exit_zero QUIT
cmp -s "θ-теория/прогон 1.csv" expected-default.csv || fail "the replaced CSV is not the second run's"

title="Scattering Analysis"
start_program -- --program analysis
expect_picture expected-analysis.png analysis-form
focus_window
xdo key Escape
expect_exit_zero "Esc in the analysis program"

wineserver -k 2>/dev/null || true  # the prefix is the test's own
echo "window test under wine passed"
