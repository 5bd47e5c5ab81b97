#!/usr/bin/env bash
# The Windows installer under wine, as a user without administrator's rights runs it: it
# installs silently (/S) into the user's programs folder the zip's files, byte for byte, and
# its uninstaller, with a Start-menu entry for each
# program of the list (each starting scatter2d.exe --program NAME, titled as the program is: the
# installer's table of them, PROGRAMS.nsh, against the programs the replay tool runs) and one
# for the uninstaller,
# and an entry in the list of installed programs; the installed replay tool gives the native
# tool's pictures, CSV and output for a script, and the installed window program answers
# --version; the installer, the installed program and its uninstaller show the program's icon
# (the native build's desktop icon) at every size Windows asks for, and each Start-menu entry
# the icon of the program it starts, as Windows reads them (ICON_PROBE); the uninstaller,
# started as the list of installed programs starts it, removes everything: after the next
# start of the system the files and folders of the user's profile and the registry's keys are
# as before.
#
# usage: installer_test.sh SETUP.exe ZIP NATIVE_REPLAY ICON_PROBE.exe ICON.png PROGRAMS.nsh
#        WORK_DIR   (a new wine prefix in WORK_DIR)
set -euo pipefail

setup=$(realpath "$1")
zip=$(realpath "$2")
native=$(realpath "$3")
probe=$(realpath "$4")
icon=$(realpath "$5")
table=$(realpath "$6")
work=$7
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine.sh
source "$here/wine.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
use_prefix "$work/prefix"  # a machine on which nothing was installed yet
trap 'wineserver -k 2>/dev/null || true' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
limit=120
wait_until() {  # MESSAGE COMMAND...: polls every 0.1 s for $limit seconds
  local message=$1 waited=0
  shift
  until "$@"; do
    [ $waited -lt $((limit * 10)) ] || fail "$message"
    sleep 0.1
    waited=$((waited + 1))
  done
}

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\scatter2d'
profile=$(winepath -u "$(wine cmd /c echo %USERPROFILE% | tr -d '\r')")
programs=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")/Programs/scatter2d
menu=$profile/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/scatter2d
# What the profile and the registry hold before (wine's own logs and caches aside).
snapshot() {
  wineserver -w  # the registry saved to its files
  (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort) >"$1.files"
  sed -n '/^\[/p' "$WINEPREFIX/user.reg" | sed 's/ [0-9]*$//' | sort >"$1.keys"
}
snapshot before
[ ! -e "$programs" ] || fail "scatter2d is installed before the test"

wine "$setup" /S || fail "the installer failed (exit status $?)"
mkdir unpacked
(cd unpacked && unzip -q "$zip")
zipped=(unpacked/*)
[ ${#zipped[@]} -eq 1 ] || fail "the zip holds more than one folder"
# The README.txt names the version the zip's name gives, and the installer by its name.
version=$(basename "$zip" | sed -n 's/^scatter2d-\(.*\)-windows\.zip$/\1/p')
[ -n "$version" ] || fail "the zip's name $(basename "$zip") gives no version"
[ "$(head -n 1 "${zipped[0]}/README.txt" | tr -d '\r')" = "scatter2d $version for Windows" ] ||
  fail "the README.txt starts '$(head -n 1 "${zipped[0]}/README.txt")', not 'scatter2d $version for Windows'"
grep -qF "scatter2d-$version-windows-setup.exe" "${zipped[0]}/README.txt" ||
  fail "the README.txt does not name the installer scatter2d-$version-windows-setup.exe"
[ "$(ls "$programs" | sort)" = "$( (ls "${zipped[0]}"; echo uninstall.exe) | sort)" ] ||
  fail "the installed files are $(ls "$programs" | tr '\n' ' '), the zip's $(ls "${zipped[0]}" | tr '\n' ' ')"
for file in "${zipped[0]}"/*; do
  cmp -s "$file" "$programs/$(basename "$file")" || fail "the installed $(basename "$file") is not the zip's"
done
# The programs of the installer's table (written on Windows: its lines end in CR LF), "TITLE|NAME"
# a line: every program the replay tool runs (its --help names them), each once.
entries=$(tr -d '\r' <"$table" | sed -n 's/^!insertmacro Program "\([^"]*\)" "\([^"]*\)"$/\2|\1/p')
runs=$("$native" --help | sed -n 's/.*--program NAME .*one of //p' | tr -d ' ' | tr ',' '\n' | sort)
[ -n "$runs" ] || fail "the replay tool's --help names no program"
[ "$(cut -d'|' -f2 <<<"$entries" | sort)" = "$runs" ] ||
  fail "the installer's programs are $(cut -d'|' -f2 <<<"$entries" | tr '\n' ' '), the replay tool's $(tr '\n' ' ' <<<"$runs")"
expected_entries=$( (cut -d'|' -f1 <<<"$entries" | sed 's/$/.lnk/'; echo "Uninstall scatter2d.lnk") | sort)
[ "$(ls "$menu" | sort)" = "$expected_entries" ] ||
  fail "the Start-menu folder holds: $(ls "$menu" | tr '\n' '|')"
# Each program's entry starts scatter2d.exe with --program and its name.
while IFS='|' read -r title name; do
  link=$(strings -e l "$menu/$title.lnk"; strings "$menu/$title.lnk")
  grep -q -- "--program $name" <<<"$link" || fail "the entry $title does not start --program $name"
  grep -qi 'scatter2d.exe' <<<"$link" || fail "the entry $title does not start scatter2d.exe"
done <<<"$entries"
wine reg query "$key" /v UninstallString >reg.log 2>&1 || fail "no uninstall entry: $(cat reg.log)"
grep -q 'uninstall.exe' reg.log || fail "the uninstall entry does not name the uninstaller: $(cat reg.log)"

# The installed programs run.
printf 'date 2026-12-21\ntype 4\nkey Enter\nsnap beam.png\nkey q\n' >beam.script
mkdir native installed
(cd native && "$native" --trajectories run.csv ../beam.script >out.log)
(cd installed && wine "$programs/scatter2d-replay.exe" --trajectories run.csv ../beam.script >out.log) ||
  fail "the installed replay tool failed"
diff -r native installed || fail "the installed replay tool's files differ from the native tool's"
wine "$programs/scatter2d.exe" --version >version.log 2>&1 || fail "the installed scatter2d --version failed"
grep -q '^scatter2d ' version.log || fail "scatter2d --version says: $(cat version.log)"

# The icons, as Explorer and the Start menu show them.
for program in "$setup" "$programs/scatter2d.exe" "$programs/uninstall.exe"; do
  name=$(winepath -w "$program")
  for size in 256 48 32 16; do
    echo "$name $size: the picture"
  done
done >icons.expected
while IFS='|' read -r title target; do
  echo "$(winepath -w "$menu/$title.lnk"): icon $(winepath -w "$programs/$target"),0"
done < <(sed 's/|.*/|scatter2d.exe/' <<<"$entries"; echo "Uninstall scatter2d|uninstall.exe") >>icons.expected
shortcuts=()
for link in "$menu"/*.lnk; do shortcuts+=("$(winepath -w "$link")"); done
wine "$probe" "$icon" "$(winepath -w "$setup")" "$(winepath -w "$programs/scatter2d.exe")" \
  "$(winepath -w "$programs/uninstall.exe")" "${shortcuts[@]}" >icons.log 2>&1 ||
  fail "the icons could not be read: $(cat icons.log)"
tr -d '\r' <icons.log | sort >icons.seen
sort icons.expected >icons.wanted
# (Windows' names in any case of letters)
diff -i icons.wanted icons.seen >icons.diff || {
  cat icons.diff >&2
  fail "the icons are not the program's"
}

# Uninstalled as the list of installed programs does it: the uninstaller copies itself away and
# removes the installation from there, so the test waits for what is left.
uninstall=$(sed -n 's/.*REG_SZ *"\{0,1\}\([^"]*\)"\{0,1\}.*/\1/p' reg.log | head -1)
wine "$uninstall" /S || fail "the uninstaller failed"
gone() { [ ! -e "$programs" ] && [ ! -e "$menu" ]; }
wait_until "the installation folder or the Start-menu folder is still there" gone
wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still in the registry"
# The uninstaller's copy of itself in the temporary folder goes when Windows starts next: wine
# shut down and started again.
wineboot -s
wineserver -w
wineboot
snapshot after
diff before.files after.files >files.diff || {
  cat files.diff >&2
  fail "files or folders left in the profile"
}
diff before.keys after.keys >keys.diff || {
  cat keys.diff >&2
  fail "registry keys left"
}
echo "installed ($(ls "$work/installed" | wc -l) files written by the installed tool), run, its icons the program's ($(wc -l <icons.seen) seen), uninstalled: nothing left"
