#!/usr/bin/env bash
# Projectile with Air Drag in a window on a virtual X display (run under xvfb-run): its window
# found by its title and read back as colour numbers, against the headless replay of the same
# input. A throw of 8.8 s (50 m/s at 60 degrees, steps of 0.05 s) is animated: whenever the
# window is looked at while the balls fly, it shows one of the replay's frames, never a picture
# half drawn, and frames later in the flight as time goes on; a key in flight shows the whole
# flight at once, beside the menu; Q quits with exit status 0.
#
# usage: window_test.sh EXAMPLE_DRAG SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "Projectile with Air Drag" 640 480 "$@"

# The replay: the form, the throw typed, then a snapshot at each of the program's looks for a
# key, one a frame (frame-000.png at the start of the flight), and on past its end: those
# show the whole flight beside the menu.
frames=260
{
  printf '%s\n' "date $today" "snap expected-form.png" "type 50" "key Tab" "type 60" \
    "key Tab 4" "type 0.05" "snap expected-typed.png" "key Enter"
  for ((i = 0; i < frames; i++)); do printf 'snap frame-%03d.png\n' "$i"; done
  echo "key q"
} >replay.script
"$replay" --program drag replay.script >replay.log || fail "the headless replay failed: $(cat replay.log)"

# Each picture of the flight by its bytes (the probe and the replay write the same PNG for the
# same picture), the frame it is first shown in; the last frame that still differs from the
# end.
declare -A frame_of
for ((i = frames - 1; i >= 0; i--)); do
  frame_of[$(md5sum <"$(printf 'frame-%03d.png' "$i")" | cut -d' ' -f1)]=$i
done
final=${frame_of[$(md5sum <"$(printf 'frame-%03d.png' $((frames - 1)))" | cut -d' ' -f1)]}
[ "$final" -gt 200 ] && [ "$final" -lt $((frames - 1)) ] ||
  fail "the replay's flight ends at frame $final, not at 221 (8.8 s of 40 ms)"
typed=$(md5sum <expected-typed.png | cut -d' ' -f1)

start_program
expect_picture expected-form.png form
focus_window
xdo type 50
xdo key Tab
xdo type 60
xdo key Tab Tab Tab Tab
xdo type 0.05
expect_picture expected-typed.png typed
xdo key Return

# The window looked at again and again while the balls fly: each look one of the frames, none
# earlier than the one before; after three frames of the flight seen, a key ends it.
last=-1 seen=0 pressed=false
while :; do
  "$probe" grab "$window" "$width" "$height" shown.png || fail "the window cannot be read"
  sum=$(md5sum <shown.png | cut -d' ' -f1)
  if [ "$sum" = "$typed" ] && [ "$last" -lt 0 ]; then continue; fi  # Enter not taken yet
  frame=${frame_of[$sum]-}
  [ -n "$frame" ] || { cp shown.png shown-foreign.png; fail "the window shows no frame of the replay (shown-foreign.png)"; }
  [ "$frame" -ge "$last" ] || fail "the window went back from frame $last to frame $frame"
  [ "$frame" -eq "$final" ] && break
  if [ "$frame" -gt "$last" ]; then seen=$((seen + 1)); fi
  last=$frame
  if [ "$seen" -ge 3 ] && ! $pressed; then
    xdo key space
    pressed=true
  fi
done
[ "$seen" -ge 1 ] || fail "no frame of the flight was seen before its end"
$pressed || echo "note: the flight ended before three of its frames were seen" >&2
expect_picture "$(printf 'frame-%03d.png' "$final")" flight
xdo key q
expect_exit_zero QUIT
echo "drag window test passed: $seen frames of the flight seen, the last frame $last of $final"
