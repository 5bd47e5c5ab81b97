#!/usr/bin/env bash
# The --trajectories CSV on a disk that fills during the first beam: the window's title says so
# at once ("2D Scattering Program — not recording: REASON", read from the X server) and so does
# the terminal; the program goes on (the plot and its menu, New Data and the form again, the
# title still saying it); at the end the CSV is reported not written, exit status 1. The disk
# is a small tmpfs of the program's own (mounted in a mount namespace of its own by unshare:
# "No space left on device"); where no namespace can be made, a file size limit stands in for
# it ("File too large"), and the test says which.
#
# usage: not_recording_test.sh SCATTER2D SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "2D Scattering Program" 640 480 "$@"
scatter2d=$program

printf '%s\n' "date $today" "snap expected-form.png" "key Enter" "snap expected-plot.png" \
  "key n" "snap expected-again.png" "key Esc" >replay.script
"$replay" replay.script >replay.log || fail "the headless replay failed: $(cat replay.log)"

# The program started on the small disk, the CSV on it: in a mount namespace of its own, the
# disk mounted where the CSV goes, then the program (unshare runs it in the same process).
mkdir disk
# shellcheck disable=SC2016  # the words of the command run by sh -c
mount_then_run='mount -t tmpfs -o size=16k tmpfs "$0" && shift && exec "$@"'
if unshare -rm sh -c "$mount_then_run" "$work/disk" true 2>/dev/null; then
  echo "the disk: a 16 KiB tmpfs"
  reason="No space left on device"
  program=unshare
  start_program -- -rm sh -c "$mount_then_run" "$work/disk" run \
    "$scatter2d" --trajectories "$work/disk/run.csv"
else
  echo "the disk: a file size limit of 16 KiB (no mount namespace here)"
  reason="File too large"
  program=bash
  # shellcheck disable=SC2016  # the words of the command run by bash -c
  start_program -- -c 'trap "" XFSZ; ulimit -f 16; exec "$@"' run \
    "$scatter2d" --trajectories "$work/disk/run.csv"
fi
expect_picture expected-form.png form
focus_window
xdo key Return
expect_title "$title — not recording: $reason"
expect_log "^scatter2d: not recording: cannot write $work/disk/run.csv: $reason\$" \
  "the terminal does not say the CSV is no longer recorded"
# The program goes on.
expect_picture expected-plot.png plot
xdo key n
expect_picture expected-again.png form-again
expect_title "$title — not recording: $reason"
xdo key Escape
await_end "the program did not end after Esc"
[ $end_status -eq 1 ] || fail "exit status $end_status after a CSV that could not be written"
grep -qx "scatter2d: cannot write $work/disk/run.csv: $reason" program.log ||
  fail "the end does not say the CSV was not written: $(cat program.log)"
[ "$(grep -c 'not recording' program.log)" -eq 1 ] || fail "said more than once: $(cat program.log)"

echo "not recording test passed"
