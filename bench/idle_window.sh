#!/usr/bin/env bash
# What the program in its window costs while the parameter screen (or, with `menu`, the menu
# after the default beam) waits for a key, under a virtual X display: processor time and
# voluntary context switches (wake-ups) of all its threads over SECONDS (default 10), from
# /proc. Needs xdotool for `menu`.
#   xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
#       bench/idle_window.sh build/scatter2d [SECONDS] [form|menu]
set -euo pipefail
program=$1
seconds=${2:-10}
wait_in=${3:-form}
[ -n "${DISPLAY:-}" ] || { echo "needs an X display (run it under xvfb-run)" >&2; exit 2; }

"$program" </dev/null >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true' EXIT
sleep 3  # the window is open and the form waits
if [ "$wait_in" = menu ]; then
  window=$(xdotool search --sync --name '^2D Scattering Program$' | head -n 1)
  xdotool key --window "$window" Return
  sleep 2
fi

# processor time in ns (schedstat) and voluntary switches, summed over the threads
sample() {
  local ns=0 switches=0 t
  for t in /proc/$pid/task/*; do
    read -r run _ < "$t/schedstat" || continue
    ns=$((ns + run))
    switches=$((switches + $(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status")))
  done
  echo "$ns $switches"
}
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

read -r ns0 sw0 < <(sample)
t0=$(ticks)
start=$(date +%s%N)
sleep "$seconds"
read -r ns1 sw1 < <(sample)
t1=$(ticks)
end=$(date +%s%N)
elapsed=$((end - start))
threads=$(ls /proc/$pid/task | wc -l)
awk -v ns=$((ns1 - ns0)) -v sw=$((sw1 - sw0)) -v el=$elapsed -v tk=$((t1 - t0)) -v th="$threads" \
    -v hz="$(getconf CLK_TCK)" 'BEGIN {
  printf "%.2f %% of a core (%.2f %% by clock ticks), %.1f wake-ups a second, %d threads\n",
         100 * ns / el, 100 * tk / hz / (el / 1e9), sw / (el / 1e9), th
}'
