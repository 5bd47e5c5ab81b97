#!/usr/bin/env bash
# A large beam in the real window on a virtual X display (run under xvfb-run), driven by keys
# through xdotool and read back as colour numbers:
#   1. for each way out, the close button and a hang-up (SIGHUP): the default beam, New Data,
#      99,999 projectiles and Enter; once the beam's rows are being written, the window shows
#      the beam as it grows (three pictures while it is computed, each another, none of them
#      the whole beam's); then the window is closed or the program hung up on, and the
#      program ends within half a second with exit status 0, its --trajectories CSV at its
#      name and holding every row of the completed first beam, as the replay tool writes
#      them;
#   2. Esc during a beam of 50,000 (its rows being written) does not end the program: the key
#      waits, as any key does,
#      and the menu, which has no use for it, takes it after the beam; the window shows the
#      replay's picture of the same keys and Q then quits with exit status 0.
# Every wait polls with a generous time limit, so a slow machine only makes the test slower;
# the one bound on time is the half second the program has to end in.
#
# usage: live_beam_test.sh SCATTER2D SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "2D Scattering Program" 640 480 "$@"
readonly end_limit=500 # ms from the close or the hang-up to the end of the program

# The headless replay of the same keys gives the pictures and the first beam's CSV.
cat >replay.script <<EOF
date $today
snap expected-form.png
key Enter
snap expected-beam.png
key n
key Tab 2
key Del 5
type 99999
snap expected-large-form.png
key Esc
EOF
cat >replay-large.script <<EOF
date $today
key Tab 2
key Del 5
type 99999
key Enter
snap expected-large-beam.png
key q
EOF
"$replay" --trajectories expected.csv replay.script >replay.log ||
  fail "the headless replay failed: $(cat replay.log)"
"$replay" replay-large.script >replay-large.log ||
  fail "the headless replay failed: $(cat replay-large.log)"
rows=$(wc -l <expected.csv)
[ "$rows" -gt 100 ] || fail "the replay's CSV of the default beam holds $rows lines"
cat >replay-esc.script <<EOF
date $today
key Tab 2
key Del 5
type 50000
snap expected-esc-form.png
key Enter
key Esc
snap expected-esc.png
key q
EOF
"$replay" replay-esc.script >replay-esc.log || fail "the headless replay failed: $(cat replay-esc.log)"

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The temporary file of the CSV $1 (in the work folder) holds more than $2 bytes: the rows of
# the beam under way are being written.
writing_beyond() {
  program_ended && fail "the program ended during the beam"
  [ "$(find . -maxdepth 1 -name ".$1.tmp-*" -size +"$2"c | wc -l)" -eq 1 ]
}

# The window shows another picture than $1 (the one it shows saved as shown-$2.png).
shows_other_than() {
  program_ended && fail "the program ended during the beam"
  "$probe" grab "$window" $width $height "shown-$2.png" && ! cmp -s "shown-$2.png" "$1"
}

# 1. the close button and a hang-up during a beam of 99,999 projectiles, once it is seen growing
for ending in close hang-up; do
  rm -f window.csv shown-*.png
  start_program -- --trajectories "$work/window.csv"
  expect_picture expected-form.png "form-$ending"
  focus_window
  xdo key Return
  expect_picture expected-beam.png "beam-$ending"
  xdo key n Tab Tab Delete Delete Delete Delete Delete
  xdo type 99999
  expect_picture expected-large-form.png "large-form-$ending"
  xdo key Return
  entered=$(now_ms)
  wait_until "the large beam's rows are not written" writing_beyond window.csv \
    $(($(wc -c <expected.csv) + 65536))
  # The beam as it grows: three pictures, each another than the one before, the first another
  # than the form.
  previous=expected-large-form.png
  for n in 1 2 3; do
    wait_until "the beam does not grow in the window (shown-growing-$ending-$n.png)" \
      shows_other_than "$previous" "growing-$ending-$n"
    previous=shown-growing-$ending-$n.png
  done
  "$probe" grab "$window" $width $height "before-$ending.png" ||
    fail "the window shows no sound picture during the beam (before-$ending.png)"
  cmp -s "before-$ending.png" expected-large-beam.png &&
    fail "the beam was over before the $ending: it would not come during it"
  asked=$(now_ms)
  case $ending in
    close) "$probe" close "$window" || fail "the window cannot be asked to close" ;;
    hang-up) kill -HUP "$pid" ;;
  esac
  while kill -0 "$pid" 2>/dev/null; do
    [ $(($(now_ms) - asked)) -lt $((limit * 1000)) ] || fail "the program did not end after the $ending"
    sleep 0.01
  done
  ended=$(now_ms)
  status=0
  wait "$pid" || status=$?
  pid=
  [ $status -eq 0 ] || fail "exit status $status after the $ending during the beam"
  took=$((ended - asked))
  echo "$ending $((asked - entered)) ms into the beam: the program ended $took ms later"
  [ $took -lt $end_limit ] || fail "the program took $took ms to end after the $ending, not under $end_limit"
  [ -f window.csv ] || fail "no CSV at its name after the $ending"
  head -n "$rows" window.csv | cmp -s - expected.csv ||
    fail "the CSV after the $ending does not begin with the first beam as the replay writes it"
done

# 2. Esc during a beam: taken by the menu afterwards, where it does nothing
start_program -- --trajectories "$work/esc.csv"
expect_picture expected-form.png form-esc
focus_window
xdo key Tab Tab Delete Delete Delete Delete Delete
xdo type 50000
expect_picture expected-esc-form.png esc-form
xdo key Return
wait_until "the beam's rows are not written" writing_beyond esc.csv 65536
xdo key Escape
# Still the beam, without the menu: the key came during it.
"$probe" grab "$window" $width $height after-esc.png || fail "the window shows no sound picture after Esc"
cmp -s after-esc.png expected-esc.png && fail "the beam was over before Esc: make it larger"
expect_picture expected-esc.png menu-after-esc
kill -0 "$pid" 2>/dev/null || fail "Esc during the beam ended the program"
xdo key q
expect_exit_zero "Q after the beam"

echo "live beam test passed"
