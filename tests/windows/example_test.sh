#!/usr/bin/env bash
# A teacher's program built for Windows as docs/WINDOWS.md says, the Driven Oscillator
# (examples/oscillator, a folder without a main of its own): the guide's commands, read from
# the guide and run at the top of the tree, build it (here they find it built), and under wine
# on an X server of the test's own it is what the native headless replay of the same input
# draws: its form; a click that turns the drive switch on and Enter in one polling pass: the
# plot of the driven oscillator; P: the phase plot; Q quits with exit status 0.
#
# usage: example_test.sh SOURCE_DIR EXAMPLE.exe SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
# (WINEPREFIX: a prefix of the test's own, made on first use)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(realpath "$1")
exe=$2
# shellcheck source=../window/lib.sh
source "$here/../window/lib.sh"
# shellcheck source=wine.sh
source "$here/wine.sh"

# The commands of the guide's first sh block under "Building your program".
guide=$source_dir/docs/WINDOWS.md
commands=$(awk '/^## Building your program/ { part = 1 } part && /^```sh$/ { block = 1; next }
  block && /^```$/ { exit } block { print }' "$guide")
grep -q '^cmake --preset windows$' <<<"$commands" && grep -q -- "--target $(basename "$exe" .exe)\$" <<<"$commands" || {
  echo "FAIL: the guide's commands do not build $(basename "$exe"): $commands" >&2
  exit 1
}
log=$(mktemp)
(cd "$source_dir" && bash -euo pipefail -c "$commands") >"$log" 2>&1 || {
  echo "FAIL: the guide's commands failed:" >&2
  tail -20 "$log" >&2
  rm -f "$log"
  exit 1
}
rm -f "$log"
[ -f "$exe" ] || { echo "FAIL: the guide's commands made no $exe" >&2; exit 1; }
exe=$(realpath "$exe")

# The program as lib.sh starts it: wine, in the process the test holds and waits for.
launcher=$(mktemp)
trap 'rm -f "$launcher"; cleanup' EXIT
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$launcher"
chmod +x "$launcher"
window_test "Driven Oscillator" 640 480 "$launcher" "${@:3}"
use_prefix "${WINEPREFIX:?the wine prefix}"
start_x  # an X server of the test's own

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

wineserver -k 2>/dev/null || true  # the prefix is the test's own
echo "the example built as the guide says runs under wine as the native replay draws it"
