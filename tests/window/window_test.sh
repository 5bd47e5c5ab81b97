#!/usr/bin/env bash
# The real program in a window on a virtual X display (run under xvfb-run), driven by keys and
# the mouse through xdotool, its window read back as colour numbers and compared with the
# headless replay of the same input:
#   1. the form as the program starts; Alt+Enter, which is no key for the program; "3" typed
#      into the case field, a click on the number of projectiles, "9" typed there, Enter: the
#      plot with its menu; Q quits with exit status 0;
#   2. the form again in a resized window (letterboxed); "x" in the case field and Enter: the
#      plot after a beep, which SDL's "disk" sound driver records: a 220 Hz square wave;
#      closing the window ends the program with exit status 0;
#   3. the form on CGA (640x200) and Hercules (720x348), each at its 4:3 picture; Esc quits
#      with exit status 0.
# Every wait polls with a generous time limit, so a slow machine only makes the test slower.
#
# usage: window_test.sh SCATTER2D SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1
replay=$2
probe=$3
work=$4

export SDL_AUDIODRIVER=dummy  # there may be no sound device; the program must not care
unset SDL_VIDEODRIVER         # the X11 driver, as a user's desktop has it
unset SCATTER2D_ADAPTER

readonly title="2D Scattering Program"
width=640 height=480  # what detection finds: VGA, 640x480
readonly limit=120             # seconds for anything to appear

mkdir -p "$work"
cd "$work"
rm -f ./*.png ./*.log ./*.script ./*.raw

# shellcheck source=window_support.sh
source "$here/window_support.sh"

# The headless run of the same input gives the pictures expected.
today=$(date +%F)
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
"$replay" replay.script >replay.log || fail "the headless replay failed: $(cat replay.log)"
cat >replay-beep.script <<EOF
date $today
type x
key Enter
snap expected-beep.png
key q
EOF
"$replay" replay-beep.script >replay-beep.log || fail "the headless replay failed: $(cat replay-beep.log)"
grep -qx "tone on 220" replay-beep.log || fail "no beep in the headless replay: $(cat replay-beep.log)"

# 1. keys and mouse, the plot, QUIT
start_program
expect_picture expected-form.png form
timeout "$limit" xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
timeout "$limit" xdotool key --delay 100 alt+Return alt+Return
timeout "$limit" xdotool type --delay 100 3
read -r x y < <("$probe" point "$window" $width $height 213 219) || fail "no point in the window"
timeout "$limit" xdotool mousemove --sync "$x" "$y" click 1
timeout "$limit" xdotool type --delay 100 9
timeout "$limit" xdotool key Return
expect_picture expected-plot.png plot
timeout "$limit" xdotool key q
expect_exit_zero QUIT

# 2. a resized window, a beep, closed from the menu
start_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
timeout "$limit" xdotool windowsize --sync "$window" 1000 900 || fail "the window cannot be resized"
expect_picture expected-form.png resized-form
timeout "$limit" xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
timeout "$limit" xdotool type x
timeout "$limit" xdotool key Return
expect_picture expected-beep.png beep
"$probe" close "$window" || fail "the window cannot be asked to close"
expect_exit_zero "closing the window"
tone=$("$probe" tone speaker.raw 44100) || fail "the speaker did not sound a square wave"
# 1193180 Hz / 5423 = 220.02 Hz; a recording of a few dozen periods tells it to about 0.1 Hz.
echo "$tone" | awk '{ exit !($1 > 219.5 && $1 < 220.5 && $2 == "Hz," && $4 == "3000,") }' ||
  fail "the speaker sounded $tone, not 220 Hz at level 3000"
echo "speaker: $tone"

# 3. other adapters
for mode in cga:640:200 herc:720:348; do
  IFS=: read -r adapter width height <<<"$mode"
  printf 'adapter %s\ndate %s\nsnap expected-%s.png\nkey Esc\n' "$adapter" "$today" "$adapter" \
    >"replay-$adapter.script"
  "$replay" "replay-$adapter.script" >"replay-$adapter.log" ||
    fail "the headless replay on $adapter failed: $(cat "replay-$adapter.log")"
  start_program SCATTER2D_ADAPTER="$adapter"
  expect_picture "expected-$adapter.png" "form-$adapter"
  timeout "$limit" xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
  timeout "$limit" xdotool key Escape
  expect_exit_zero "Esc on $adapter"
done

# 4. a wrong adapter name: one warning, and the VGA form
width=640 height=480
start_program SCATTER2D_ADAPTER=bogus
expect_picture expected-form.png form-wrong-adapter
timeout "$limit" xdotool windowfocus --sync "$window" || fail "the window cannot take the focus"
timeout "$limit" xdotool key Escape
expect_exit_zero "Esc after a wrong adapter name"
warnings=$(grep -c "SCATTER2D_ADAPTER=bogus is none of" program.log || true)
[ "$warnings" -eq 1 ] || fail "the wrong adapter name was reported $warnings times: $(cat program.log)"

echo "window test passed"
