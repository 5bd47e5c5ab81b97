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

# Names as Windows users write them, which Linux reads otherwise: the window program's own
# answers, each name shown as it was typed (a backslash single). Without a display the graphics
# start fails: the message, the reason on a second line, and no data file. One case a line:
# STATUS|THE FIRST LINE OF STANDARD ERROR|ARGUMENTS
mkdir sub
windows_count=0
while IFS='|' read -r status first line; do
  read -r -a args <<<"$line"
  run windows wine "$windows_window" "${args[@]}"
  windows_count=$((windows_count + 1))
  if [ "$(cat windows.status)" != "$status" ] || [ "$(head -1 windows.err)" != "$first" ]; then
    echo "FAIL: $(basename "$windows_window") $line: status $(cat windows.status), standard error:" >&2
    cat windows.err >&2
    failed=1
  fi
  if [ "$status" = 1 ]; then
    { [ "$(sed -n 1p windows.out)" = "Graphics Error: Graphics hardware not detected" ] &&
      [[ "$(sed -n 2p windows.out)" == "no window can be opened: "?* ]] &&
      [ "$(wc -l <windows.out)" -eq 2 ]; } ||
      { echo "FAIL: $line: the console shows '$(cat windows.out)'" >&2; failed=1; }
  fi
done <<'EOF'
2|scatter2d: --shots: no folder 'gone\shots'|--shots gone\shots
2|scatter2d: --shots: no folder 'C:\nowhere\shots'|--shots C:\nowhere\shots
2|scatter2d: cannot write gone\run.csv: No such file or directory|--trajectories gone\run.csv
1|scatter2d: sub\run.csv not written: the program could not start|--trajectories sub\run.csv
1|scatter2d: sub\analysis.csv not written: the program could not start|--program analysis --data sub\analysis.csv
EOF
[ -z "$(ls -A sub)" ] || { echo "FAIL: a program that could not start left $(ls -A sub)" >&2; failed=1; }

[ $failed -eq 0 ] || exit 1
echo "$count command lines: the Windows programs answer as the native ones; $windows_count name the files as Windows users write them"
