#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz/targets.cmake) for a bounded time, built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, on the corpus kept in tests/fuzz/corpus/<target>
# and the inputs in tests/fuzz/regressions/<target>. Fails on any crash, sanitizer report, leak,
# hang (an input that runs longer than 10 s) or memory use over 2 GB, naming the input at fault.
#
# usage: scripts/fuzz.sh [--merge] [SECONDS_PER_TARGET] [TARGET...]
#   SECONDS_PER_TARGET  default 60
#   --merge             afterwards, add the new inputs that found new coverage (minimised) to
#                       tests/fuzz/corpus/<target>, to be committed
set -euo pipefail
cd "$(dirname "$0")/.."

merge=0
if [ "${1:-}" = "--merge" ]; then
  merge=1
  shift
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
if [ $# -gt 0 ]; then
  targets=("$@")
else
  read -r -a targets <<<"$(sed -n 's/.*SCATTER2D_FUZZ_TARGETS\(.*\)/\1/p; s/^ *\([a-z_ ]*\))$/\1/p' \
    tests/fuzz/targets.cmake | tr -d ')' | tr '\n' ' ')"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/new"
  inputs=(tests/fuzz/corpus/"$t")
  [ -d tests/fuzz/regressions/"$t" ] && inputs+=(tests/fuzz/regressions/"$t")
  status=0
  ./build-fuzz/tests/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/$t/" "$work/$t/new" "${inputs[@]}" \
    >"$work/$t/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$t/log" | tail -1)
  echo "fuzz $t: ${runs:-?} executions in ${seconds} s (${rate:-?}/s), status $status"
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    tail -n 60 "$work/$t/log"
    for artifact in "$work/$t"/crash-* "$work/$t"/leak-* "$work/$t"/timeout-* "$work/$t"/oom-*; do
      [ -e "$artifact" ] || continue
      echo "input at fault ($(basename "$artifact")), base64:"
      base64 "$artifact"
    done
  elif [ "$merge" -eq 1 ] && [ -n "$(ls -A "$work/$t/new")" ]; then
    ./build-fuzz/tests/fuzz/"$t" -merge=1 -timeout=10 -rss_limit_mb=2048 \
      tests/fuzz/corpus/"$t" "$work/$t/new" >"$work/$t/merge.log" 2>&1
    echo "fuzz $t: corpus now $(ls tests/fuzz/corpus/"$t" | wc -l) inputs"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (put the input in tests/fuzz/regressions/<target>)"
  exit 1
fi
