#!/usr/bin/env bash
# The real program in a window on a virtual X display (run under xvfb-run), driven by keys and
# the mouse through xdotool, its window read back as colour numbers and compared with the
# headless replay of the same input:
#   1. the form as the program starts; Alt+Enter, which is no key for the program; "3" typed
#      into the case field, a click on the number of projectiles, "9" typed there and Enter,
#      all at once (a key right after a click, and a click right after a key, each reach the
#      program in their order): the plot with its menu; PrintScreen twice (no key for the program either): two pictures in
#      the --shots folder, each the replay's snapshot byte for byte, their paths on standard
#      error; Q quits with exit status 0 and the --trajectories CSV is the replay's;
#      the title says "Saved NAME" for a few seconds after each;
#   2. the form again in a resized window (letterboxed); PrintScreen saves it in the Pictures
#      folder that ~/.config/user-dirs.dirs names (the replay's form in the phase of the
#      blinking field cursor the key finds);
#      "x" in the case field and Enter: the plot after a beep, which SDL's "disk"
#      sound driver records: a 220 Hz square wave; closing the window ends the program with
#      exit status 0;
#   3. the form on CGA (640x200, chosen by --adapter over SCATTER2D_ADAPTER=herc) and Hercules
#      (720x348, by SCATTER2D_ADAPTER), each at its 4:3 picture; PrintScreen into a folder that
#      has gone is reported and the program goes on; Esc quits with exit status 0;
#   4. --fullscreen: the window starts in full screen (as SDL reports it); Alt+Enter leaves it
#      and the window shows the form; Esc quits.
# Every wait polls with a generous time limit, so a slow machine only makes the test slower.
#
# usage: window_test.sh SCATTER2D SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
# What detection finds: VGA, 640x480.
window_test "2D Scattering Program" 640 480 "$@"

# The headless run of the same input gives the pictures expected.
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
cat >replay-beep.script <<EOF
date $today
type x
key Enter
snap expected-beep.png
key q
EOF
"$replay" replay-beep.script >replay-beep.log || fail "the headless replay failed: $(cat replay-beep.log)"
grep -qx "tone on 220" replay-beep.log || fail "no beep in the headless replay: $(cat replay-beep.log)"
# The field cursor blinks: a screenshot taken while the form waits shows the cursor's cell in
# one of two phases, plain as the form starts or with the cursor drawn, as it is after the
# first BlinkDelay + 1 polling passes.
cat >replay-cursor.script <<EOF
date $today
idle 1001
snap expected-form-cursor.png
key Esc
EOF
"$replay" replay-cursor.script >replay-cursor.log || fail "the headless replay failed: $(cat replay-cursor.log)"
cmp -s expected-form.png expected-form-cursor.png && fail "the replay's field cursor does not blink"

# Waits until the program has written $1 lines saying "screenshot saved as" on standard error.
screenshots_told() { [ "$(grep -c '^scatter2d: screenshot saved as ' program.log)" -ge "$1" ]; }
expect_screenshots() {
  wait_until "no word of screenshot $1 on standard error" screenshots_told "$1"
}

# 1. keys and mouse, the plot, screenshots, QUIT, the trajectories
mkdir shots
start_program -- --shots "$work/shots" --trajectories "$work/window.csv"
expect_picture expected-form.png form
focus_window
xdo key --delay 100 alt+Return alt+Return
read -r x y < <(window_point 213 219)
# The key, the click and the keys while the program is held (as a busy machine holds it), so
# that they all reach it in one polling pass.
hold_program
xdo key 3 mousemove --sync "$x" "$y" click 1 key 9 Return
release_program
expect_picture expected-plot.png plot
xdo key Print
expect_screenshots 1
# The title says it too, for a few seconds (held meanwhile, the program keeps it), then the
# title alone again.
hold_program
expect_title "$title — Saved $(basename "$(sed -n 's/^scatter2d: screenshot saved as //p' program.log)")"
release_program
expect_title "$title"
xdo key Print
expect_screenshots 2
expect_picture expected-plot.png plot-after-screenshots  # the key did not reach the program
[ ! -e window.csv ] || fail "the CSV is at its name before the program ended"
xdo key q
expect_exit_zero QUIT
shots=(shots/scatter2d-*.png)
[ ${#shots[@]} -eq 2 ] || fail "the shots folder holds ${shots[*]}, not two pictures"
for shot in "${shots[@]}"; do
  [[ $(basename "$shot") =~ ^scatter2d-[0-9]{8}-[0-9]{6}(-1)?\.png$ ]] || fail "a picture is named $shot"
  grep -qx "scatter2d: screenshot saved as $work/$shot" program.log || fail "$shot not named on standard error"
  cmp -s "$shot" expected-plot.png || fail "$shot is not the replay's picture of the plot"
done
cmp -s window.csv expected.csv || fail "the window's CSV differs from the replay's"

# 2. a resized window, a beep, closed from the menu; PrintScreen into the Pictures folder (as
# xdg-user-dir PICTURES names it)
mkdir -p home/.config home/Bilder
# shellcheck disable=SC2016  # $HOME as the file holds it
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >home/.config/user-dirs.dirs
start_program SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw" HOME="$work/home" \
  XDG_CONFIG_HOME=
xdo windowsize --sync "$window" 1000 900 || fail "the window cannot be resized"
expect_picture expected-form.png resized-form
focus_window
xdo key Print
expect_screenshots 1
shot=$(sed -n 's/^scatter2d: screenshot saved as //p' program.log)
[[ $shot =~ ^$work/home/Bilder/scatter2d-[0-9]{8}-[0-9]{6}\.png$ ]] ||
  fail "the picture in the Pictures folder is named '$shot'"
cmp -s "$shot" expected-form.png || cmp -s "$shot" expected-form-cursor.png ||
  fail "$shot is not the replay's picture of the form, with or without the field cursor"
xdo type x
xdo key Return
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
  # CGA by the option, which wins over the environment; Hercules by the environment.
  if [ "$adapter" = cga ]; then settings=(SCATTER2D_ADAPTER=herc -- --adapter cga --shots "$work/gone"); fi
  if [ "$adapter" = herc ]; then settings=(SCATTER2D_ADAPTER=herc); fi
  printf 'adapter %s\ndate %s\nsnap expected-%s.png\nkey Esc\n' "$adapter" "$today" "$adapter" \
    >"replay-$adapter.script"
  "$replay" "replay-$adapter.script" >"replay-$adapter.log" ||
    fail "the headless replay on $adapter failed: $(cat "replay-$adapter.log")"
  [ "$adapter" = cga ] && mkdir gone
  start_program "${settings[@]}"
  expect_picture "expected-$adapter.png" "form-$adapter"
  focus_window
  if [ "$adapter" = cga ]; then  # the folder goes away: the picture cannot be written
    rmdir gone
    xdo key Print
    expect_log "^scatter2d: no screenshot: cannot write $work/gone/scatter2d-" \
      "a picture that cannot be written is not reported"
    [ ! -e gone ] || fail "the folder that had gone is there again"
    expect_picture "expected-$adapter.png" "form-$adapter-after-screenshot"
  fi
  xdo key Escape
  expect_exit_zero "Esc on $adapter"
done

# 4. full screen from the start. Without a window manager (there is none here) X keeps the
# window's size, so the program's trace says what SDL made of it; back in the window by
# Alt+Enter, the picture is the form.
width=640 height=480
start_program SCATTER2D_TRACE=1 -- --fullscreen
expect_log 'ms: first picture shown$' "no picture shown in full screen"
grep -q 'ms: full screen on$' program.log || fail "the window did not start in full screen"
focus_window
xdo key alt+Return
expect_log 'ms: full screen off$' "Alt+Enter does not leave full screen"
expect_picture expected-form.png form-after-full-screen
xdo key Escape
expect_exit_zero "Esc after full screen"

# 5. a wrong adapter name: one warning, and the VGA form
width=640 height=480
start_program SCATTER2D_ADAPTER=bogus
expect_picture expected-form.png form-wrong-adapter
focus_window
xdo key Escape
expect_exit_zero "Esc after a wrong adapter name"
warnings=$(grep -c "SCATTER2D_ADAPTER=bogus is none of" program.log || true)
[ "$warnings" -eq 1 ] || fail "the wrong adapter name was reported $warnings times: $(cat program.log)"
grep -qxF "scatter2d: SCATTER2D_ADAPTER=bogus is none of vga, ega, ega64, cga, mcga, herc; using vga" program.log ||
  fail "the warning does not name the program: $(cat program.log)"

# 6. control bytes in the adapter's name are shown escaped, never sent to the terminal
start_program SCATTER2D_ADAPTER="$(printf 'x\033[31m')"
expect_picture expected-form.png form-escaped-adapter
focus_window
xdo key Escape
expect_exit_zero "Esc after an adapter name with control bytes"
grep -qF 'scatter2d: SCATTER2D_ADAPTER=x\x1b[31m is none of' program.log ||
  fail "the adapter's name is not shown escaped: $(cat -v program.log)"
! grep -q "$(printf '\033')" program.log || fail "an ESC byte reached the terminal: $(cat -v program.log)"

echo "window test passed"
