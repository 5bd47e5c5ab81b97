#!/usr/bin/env bash
# The window warns of its form's template as the replay tool does: on each adapter, the form
# shown, then Esc, the window's standard error holds the replay's "warning: template ..." lines,
# the same and in the same order (on EGA and CGA rows of the form lie below what the screen
# shows; on VGA none).
#
# usage: template_warnings_test.sh SCATTER2D SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "2D Scattering Program" 640 480 "$@"

# adapter, its screen's width and height, whether its form has lines to warn of
cases="vga 640 480 no
ega 640 350 yes
cga 640 200 yes"

while read -r adapter width height warns; do
  printf '%s\n' "adapter $adapter" "snap form-$adapter.png" "key Esc" >"$adapter.script"
  "$replay" "$adapter.script" >replay.log 2>replay-$adapter.err ||
    fail "the headless replay on $adapter failed: $(cat replay.log replay-"$adapter".err)"
  grep 'warning: template' "replay-$adapter.err" >expected-$adapter.txt || true
  if [ "$warns" = yes ]; then
    [ -s "expected-$adapter.txt" ] || fail "the replay on $adapter warns of nothing"
  else
    [ ! -s "expected-$adapter.txt" ] || fail "the replay on $adapter warns: $(cat expected-"$adapter".txt)"
  fi

  start_program -- --adapter "$adapter"
  expect_picture "form-$adapter.png" "form-$adapter"
  focus_window
  xdo key Escape
  expect_exit_zero "Esc on $adapter"
  grep 'warning: template' program.log >shown-$adapter.txt || true
  cmp -s "expected-$adapter.txt" "shown-$adapter.txt" ||
    fail "on $adapter the window warns '$(cat shown-"$adapter".txt)', the replay '$(cat expected-"$adapter".txt)'"
done <<<"$cases"

echo "template warnings test passed"
