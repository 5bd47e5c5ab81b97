#!/usr/bin/env bash
# Install and package, as a teacher setting up lab machines uses them: cmake --install into a
# fresh prefix puts the programs, their manual pages, the desktop entry with its icon and the
# docs in the usual places, and the installed programs answer --version; the Debian package
# built by CPack holds the same files under /usr and depends on runtime libraries only.
#
# usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

build=$1
source=$2
version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ---- cmake --install into a temporary prefix
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
expected_files="bin/scatter2d
bin/scatter2d-analysis
bin/scatter2d-replay
share/applications/scatter2d-analysis.desktop
share/applications/scatter2d.desktop
share/doc/scatter2d/COMPATIBILITY.md
share/doc/scatter2d/README.md
share/icons/hicolor/256x256/apps/scatter2d.png
share/man/man1/scatter2d-analysis.1
share/man/man1/scatter2d-replay.1
share/man/man1/scatter2d.1"
files=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$files" = "$expected_files" ] || fail "the prefix holds
$files
not
$expected_files"

for program in scatter2d scatter2d-replay scatter2d-analysis; do
  out=$(env -u DISPLAY "$prefix/bin/$program" --version) || fail "installed $program --version failed"
  [ "$(head -n 1 <<<"$out")" = "$program $version" ] || fail "installed $program --version says '$out'"
done

# The manual pages read without a warning and carry the version.
for page in scatter2d scatter2d-replay scatter2d-analysis; do
  file=$prefix/share/man/man1/$page.1
  warnings=$(groff -ww -z -man "$file" 2>&1) || fail "$page.1 does not format"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  grep -q "^\.TH .* \"scatter2d $version\"" "$file" || fail "$page.1 does not carry version $version"
  grep -q '@PROJECT_VERSION@' "$file" && fail "$page.1 was not configured"
done

# The desktop entry starts the installed program and names the installed icon.
desktop=$prefix/share/applications/scatter2d.desktop
grep -qx 'Exec=scatter2d' "$desktop" || fail "the desktop entry does not start scatter2d"
grep -qx 'Icon=scatter2d' "$desktop" || fail "the desktop entry names no icon scatter2d"
grep -qx 'Type=Application' "$desktop" || fail "the desktop entry is no application"
analysis=$prefix/share/applications/scatter2d-analysis.desktop
grep -qx 'Exec=scatter2d-analysis' "$analysis" || fail "the analysis entry does not start scatter2d-analysis"
grep -qx 'Icon=scatter2d' "$analysis" || fail "the analysis entry names no icon scatter2d"

# The icon installed is the one the build drew (test_e2e checks that it is cut from the beam).
cmp -s "$prefix/share/icons/hicolor/256x256/apps/scatter2d.png" "$build/icon/scatter2d.png" ||
  fail "the installed icon is not the one the build drew"

# ---- the Debian package
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name "scatter2d_${version}*_*.deb")
[ -n "$deb" ] || fail "no package scatter2d_${version}_ARCH.deb: $(ls "$work/package")"
[ "$(dpkg-deb -f "$deb" Package)" = scatter2d ] || fail "the package is called $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package has version $(dpkg-deb -f "$deb" Version)"
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort)
[ "$contents" = "$expected_files" ] || fail "the package holds
$contents"
depends=$(dpkg-deb -f "$deb" Depends)
# libpng where a program loads it (the build links it statically where it can).
libraries="libc6 libsdl2"
for program in scatter2d scatter2d-replay scatter2d-analysis; do
  if readelf -d "$prefix/bin/$program" | grep -q 'NEEDED.*libpng16'; then
    libraries="$libraries libpng16"
    break
  fi
done
for library in $libraries; do
  grep -Eq "(^|, )$library[-0-9.a-z]*( |,|$)" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
grep -Eq -- '-dev\b|gtest|benchmark|xvfb|xdotool|cmake' <<<"$depends" &&
  fail "the package depends on more than runtime libraries: $depends"

echo "install and package test passed ($(basename "$deb"): Depends: $depends)"
