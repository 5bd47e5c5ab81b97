#!/usr/bin/env bash
# Names as Windows users write them, given to the replay tool under wine: a folder after '\',
# an absolute name with its drive, a name relative to a drive's current folder ("Z:run.csv"),
# names outside any code page, a file replaced; and the refusals with the native tool's
# words: a folder, a read-only file, a missing folder, the names of devices. Each written file is the native tool's
# bytes; nothing else is left in the folder (no temporary file), and a refused name keeps what
# it held.
#
# usage: file_names_test.sh WINDOWS_REPLAY NATIVE_REPLAY WORK_DIR   (WINEPREFIX: the prefix)
set -euo pipefail

windows=$(realpath "$1")
native=$(realpath "$2")
work=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine.sh
source "$here/wine.sh"
use_prefix "${WINEPREFIX:?the wine prefix}"

rm -rf "$work"
mkdir -p "$work"
cd "$work"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# The script draws a beam and snaps it to SNAP (the name as the script gives it).
script() { printf 'date 2026-12-21\ntype %s\nkey Enter\nsnap %s\nkey q\n' "$1" "$2"; }
mkdir expected
(cd expected && script 3 plot.png >s.script && "$native" --trajectories run.csv s.script >out.log)
(cd expected && script 5 plot5.png >s.script && "$native" --trajectories run5.csv s.script >/dev/null)
drive=$(winepath -w "$work")  # Z:\... for the work folder

# Written: NAME as given | where the file lands, below the work folder.
written=(
  'sub\run.csv|sub/run.csv'
  'sub\deeper\run.csv|sub/deeper/run.csv'
  "$drive\\absolute.csv|absolute.csv"
  "$drive/mixed\\slashes.csv|mixed/slashes.csv"
  'Z:relative.csv|relative.csv'
  'θ-теория.csv|θ-теория.csv'
  'sub\日本語 データ.csv|sub/日本語 データ.csv'
)
mkdir -p sub/deeper mixed
for case in "${written[@]}"; do
  IFS='|' read -r name lands <<<"$case"
  # The snapshot goes beside the CSV, by the same kind of name where the script can say it
  # (its commands take ASCII).
  snap="${name%.csv}.png" snapped="${lands%.csv}.png"
  if LC_ALL=C grep -q '[^ -~]' <<<"$snap"; then
    snap=plot.png snapped=plot.png
  fi
  script 3 "${snap//\\/\\\\}" >s.script
  if ! win "$windows" --trajectories "$name" s.script >out.log 2>err.log; then
    fail "'$name' not written: $(cat err.log)"
    continue
  fi
  cmp -s "$lands" expected/run.csv || fail "'$name': $lands is not the native tool's CSV"
  cmp -s "$snapped" expected/plot.png || fail "'$name': the snapshot $snapped is not the native tool's"
  [ -s err.log ] && fail "'$name': $(cat err.log)"
done

# Replaced: the second run's file, whole, over the first.
script 5 replaced.png >s.script
win "$windows" --trajectories 'sub\run.csv' s.script >/dev/null 2>err.log || fail "replacing sub\\run.csv: $(cat err.log)"
cmp -s sub/run.csv expected/run5.csv || fail "the replaced sub\\run.csv is not the second run's CSV"

# Refused, with the native tool's message for the same name (a name both systems read alike).
mkdir folder
refused=(folder 'gone/run.csv')
for name in "${refused[@]}"; do
  script 3 plot.png >s.script
  status=0
  win "$windows" --trajectories "$name" s.script >out.log 2>err.log || status=$?
  [ $status -eq 2 ] || fail "'$name' was not refused (exit status $status)"
  native_status=0
  "$native" --trajectories "$name" s.script >native.log 2>native-err.log || native_status=$?
  cmp -s err.log native-err.log || fail "'$name': the message differs: $(cat err.log) | native: $(cat native-err.log)"
  rm -f plot.png
done
# A read-only file (its attribute under wine; root on Linux may write any file, so the native
# tool is not asked): refused as the shell's '>' refuses it, and it keeps what it held.
echo "old table" >readonly.csv
chmod a-w readonly.csv
status=0
win "$windows" --trajectories readonly.csv s.script >out.log 2>err.log || status=$?
[ $status -eq 2 ] && grep -qxF 'scatter2d-replay: cannot write readonly.csv: Permission denied' err.log ||
  fail "the read-only readonly.csv: status $status, $(cat err.log)"
[ "$(cat readonly.csv)" = "old table" ] || fail "the read-only file lost what it held"
# A name the Windows tool alone reads as a folder, refused as the native tool refuses a name
# in a missing folder.
script 3 plot.png >s.script
status=0
win "$windows" --trajectories 'gone\run.csv' s.script >out.log 2>err.log || status=$?
[ $status -eq 2 ] && grep -qxF 'scatter2d-replay: cannot write gone\run.csv: No such file or directory' err.log ||
  fail "'gone\\run.csv' in a missing folder: status $status, $(cat err.log)"

# The names Windows keeps for its devices in every folder, with an extension too, and a pipe:
# refused in the words the native tool has for a device (/dev/null), nothing made beside them.
native_status=0
"$native" --trajectories /dev/null s.script >/dev/null 2>native-err.log || native_status=$?
devices=(NUL nul.csv CON COM1 aux LPT1.txt 'sub\nul' '\\.\pipe\scatter2d')
for name in "${devices[@]}"; do
  status=0
  win "$windows" --trajectories "$name" s.script >out.log 2>err.log || status=$?
  expected=$(cat native-err.log)
  [ $status -eq $native_status ] && [ "$(cat err.log)" = "${expected//\/dev\/null/"$name"}" ] ||
    fail "the device name '$name': status $status, $(cat err.log) | native for /dev/null: $(cat native-err.log)"
done

# Nothing but what was written: no temporary file anywhere.
leftovers=$(find . -name '.*.tmp-*')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

[ $failed -eq 0 ] || exit 1
echo "${#written[@]} names written, one replaced, $((${#refused[@]} + 2)) refused as on Linux, ${#devices[@]} device names refused as Linux refuses a device"
