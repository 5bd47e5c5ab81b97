#!/usr/bin/env bash
# A measurement of 10,000 projectiles in the real window on a virtual X display (run under
# xvfb-run), ended in the middle three ways: Esc, the close button and SIGTERM. The set-up
# (dt 0.002: some 9,000 steps a projectile, a few milliseconds; the program reads Esc between
# projectiles) takes the workers seconds, far longer than the test waits; each
# run starts it with --data and --bins, waits until the data's temporary file holds 50 rows,
# then until the window's picture changes (points appear as they are measured). Then:
#   Esc: the measurement stops within 0.2 s (its pass's end writes the bins' rows into their
#        temporary file), and the window shows the picture of "Stopped after N of 10000" (N
#        the rows of the CSV the window writes once Q quits) that the replay tool draws for the
#        same keys stopped after N (each picture read back takes the probe some 0.1 s);
#   the close button, SIGTERM: the program ends within 0.5 s with exit status 0.
# Each time both CSVs at their names are byte for byte the replay tool's stopped after N: the
# measured projectiles' rows, whole, and the bins of those. Times are taken as the state
# changes (the picture, the process), polled; the bounds are the only fixed times.
#
# usage: long_measurement_test.sh SCATTER2D_ANALYSIS SCATTER2D_REPLAY WINDOW_PROBE WORK_DIR
set -euo pipefail

# shellcheck source=../../../../tests/window/lib.sh
source "${SCATTER2D_WINDOW_LIB:?names tests/window/lib.sh}"
window_test "Scattering Analysis" 640 480 "$@"
readonly esc_limit=200 # ms from Esc to the measurement's end
readonly end_limit=500 # ms from the close or SIGTERM to the program's end

# The keys of the set-up, for the replay tool (and the same as xdotool's below).
setup=("key Tab 5" "type 10000" "key Tab" "type 0.002")
printf '%s\n' "date $today" "snap expected-default.png" "${setup[@]}" "snap expected-form.png" \
  "key Esc" >form.script
"$replay" --program analysis form.script >form.log || fail "the headless replay failed: $(cat form.log)"

# The replay of the same set-up stopped with Esc after $1 projectiles: its picture and CSVs
# (expected-stopped.png, expected.csv, expected-bins.csv).
replay_stopped() {
  printf '%s\n' "date $today" "${setup[@]}" "key Enter" "idle $(($1 - 1))" "key Esc" \
    "snap expected-stopped.png" "key q" >stopped.script
  "$replay" --program analysis --data expected.csv --bins expected-bins.csv stopped.script \
    >stopped.log || fail "the headless replay failed: $(cat stopped.log)"
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Rows in the data's temporary file (0 before it is there).
rows_so_far() {
  local file
  file=$(find . -maxdepth 1 -name '.window.csv.tmp-*' | head -n 1)
  [ -n "$file" ] || {
    echo 0
    return
  }
  echo $(($(wc -l <"$file") - 1))
}
measured_at_least() { [ "$(rows_so_far)" -ge "$1" ]; }

# The window's picture differs from $1-1.png (the new one in $1-2.png).
picture_changed() {
  "$probe" grab "$window" "$width" "$height" "$1-2.png" || fail "$1: no sound picture"
  ! cmp -s "$1-1.png" "$1-2.png"
}

# The program started, the set-up typed and measured until 50 rows are written.
start_measurement() {
  rm -f window.csv bins.csv shown-*.png grab-*.png
  start_program -- --data window.csv --bins bins.csv
  expect_picture expected-default.png "form-$1"
  focus_window
  xdo key Tab Tab Tab Tab Tab
  xdo type 10000
  xdo key Tab
  xdo type 0.002
  expect_picture expected-form.png "large-form-$1"
  xdo key Return
  wait_until "$1: fewer than 50 rows measured" measured_at_least 50
  "$probe" grab "$window" "$width" "$height" "growing-$1-1.png" || fail "$1: no sound picture"
  wait_until "$1: the points do not appear as measured" picture_changed "growing-$1"
  kill -0 "$pid" 2>/dev/null || fail "$1: the program ended by itself"
}

# Both CSVs at their names, the replay's stopped after as many projectiles as the data holds.
expect_measured_rows() {
  { [ -f window.csv ] && [ -f bins.csv ]; } || fail "$1: a CSV is not at its name"
  [ -z "$(find . -maxdepth 1 -name '.*.tmp-*')" ] || fail "$1: a temporary file is left"
  measured=$(($(wc -l <window.csv) - 1))
  { [ "$measured" -ge 60 ] && [ "$measured" -lt 10000 ]; } || fail "$1: $measured rows in the CSV"
  replay_stopped "$measured"
  cmp -s window.csv expected.csv ||
    fail "$1: the data CSV is not the replay's of the $measured projectiles measured"
  cmp -s bins.csv expected-bins.csv ||
    fail "$1: the bins CSV is not the replay's of the $measured projectiles measured"
}

# Whether the bins' temporary file holds rows: the pass's end, which writes them.
bins_written() {
  local file
  file=$(find . -maxdepth 1 -name '.bins.csv.tmp-*' | head -n 1)
  [ -n "$file" ] && [ "$(wc -l <"$file")" -gt 1 ]
}

# 1. Esc: the measurement stops and keeps its points; Q then quits.
start_measurement esc
bins_written && fail "esc: the bins are written before the measurement ends"
asked=$(now_ms)
xdo key Escape
while ! bins_written; do
  [ $(($(now_ms) - asked)) -lt $((limit * 1000)) ] || fail "esc: the measurement did not stop"
  sleep 0.005
done
stopped=$(($(now_ms) - asked))
# The window's pictures from then on, each with the time its grab was done, until one stays.
grabs=0 previous=
while :; do
  grabs=$((grabs + 1))
  "$probe" grab "$window" "$width" "$height" "grab-$grabs.png" || fail "esc: no sound picture"
  echo "$(($(now_ms) - asked))" >"grab-$grabs.time"
  if [ -n "$previous" ] && cmp -s "$previous" "grab-$grabs.png" &&
    [ "$(cat "grab-$grabs.time")" -gt $((esc_limit + 300)) ]; then
    break
  fi
  previous="grab-$grabs.png"
  [ "$(cat "grab-$grabs.time")" -lt $((limit * 1000)) ] || fail "esc: the picture never settled"
done
kill -0 "$pid" 2>/dev/null || fail "Esc during the measurement ended the program"
xdo key q
expect_exit_zero "Q after the stopped measurement"
expect_measured_rows esc
took=
for ((i = 1; i <= grabs; i++)); do
  if cmp -s "grab-$i.png" expected-stopped.png; then
    took=$(cat "grab-$i.time")
    break
  fi
done
[ -n "$took" ] || fail "esc: the window never showed the replay's stopped picture (grab-$grabs.png)"
echo "esc: the measurement stopped $stopped ms after Esc with $measured projectiles, its bins" \
  "written; the window's grab that first showed their picture ended $took ms after Esc"
[ "$stopped" -lt $esc_limit ] || fail "the measurement took $stopped ms to stop, not under $esc_limit"

# 2. the close button and SIGTERM: the program ends, the measured rows committed.
for ending in close TERM; do
  start_measurement "$ending"
  asked=$(now_ms)
  case $ending in
    close) "$probe" close "$window" || fail "the window cannot be asked to close" ;;
    TERM) kill -TERM "$pid" ;;
  esac
  while kill -0 "$pid" 2>/dev/null; do
    [ $(($(now_ms) - asked)) -lt $((limit * 1000)) ] || fail "the program did not end after $ending"
    sleep 0.01
  done
  ended=$(now_ms)
  status=0
  wait "$pid" || status=$?
  pid=
  [ $status -eq 0 ] || fail "exit status $status after $ending during the measurement"
  took=$((ended - asked))
  expect_measured_rows "$ending"
  echo "$ending: the program ended $took ms later, $measured projectiles' rows committed"
  [ $took -lt $end_limit ] || fail "the program took $took ms to end after $ending, not under $end_limit"
done

echo "analysis long measurement test passed"
