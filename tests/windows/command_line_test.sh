#!/usr/bin/env bash
# The Windows programs' command lines under wine against the native programs': for each
# command line of the table, the replay tool and the program in a window (which answers before
# any window opens) print the same standard output and error and end with the same status,
# whatever the C library's own option parser would say (mingw-w64's is BSD's, not glibc's).
#
# usage: command_line_test.sh WINDOWS_REPLAY NATIVE_REPLAY WINDOWS_SCATTER2D NATIVE_SCATTER2D WORK
# (WINEPREFIX: the prefix)
set -euo pipefail

windows_replay=$(realpath "$1")
native_replay=$(realpath "$2")
windows_window=$(realpath "$3")
native_window=$(realpath "$4")
work=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine.sh
source "$here/wine.sh"
use_prefix "${WINEPREFIX:?the wine prefix}"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# The programs see no display: what they say comes before any window.
unset DISPLAY WAYLAND_DISPLAY
failed=0
count=0
# run KIND PROGRAM ARGS...: status, output and error into KIND.*
run() {
  local kind=$1 status=0
  shift
  "$@" <empty >"$kind.out" 2>"$kind.err" || status=$?
  echo "$status" >"$kind.status"
}
: >empty
compare() {  # NATIVE WINDOWS ARGS...
  local native=$1 windows=$2
  shift 2
  run native "$native" "$@"
  run windows wine "$windows" "$@"
  count=$((count + 1))
  for part in status out err; do
    if ! cmp -s "native.$part" "windows.$part"; then
      echo "FAIL: $(basename "$windows") $*: the $part differs:" >&2
      diff "native.$part" "windows.$part" >&2 || true
      failed=1
    fi
  done
}

while IFS= read -r line; do
  read -r -a args <<<"$line"
  compare "$native_replay" "$windows_replay" "${args[@]}"
done <<'EOF'
--bogus x
--bogus=3 x
--help=3 x
--version=
--trajectories
--trajectories= x
--tra x.csv
--workers
--workers=abc x
--workers 300 x
-x x
-h
--program
--program=
--program nope x
--prog analysis missing.script
--data d.csv x
x y
--
--help
--version
EOF
while IFS= read -r line; do
  read -r -a args <<<"$line"
  compare "$native_window" "$windows_window" "${args[@]}"
done <<'EOF'
--bogus
--help=3
--adapter
--adapter nope
--shots
--program
--program nope
--program oscillator --adapter cga
extra
--help
--program analysis --help
EOF
[ $failed -eq 0 ] || exit 1
echo "$count command lines: the Windows programs answer as the native ones"
