#!/usr/bin/env bash
# The release files of make dist, as a teacher and a packager meet them in dist/:
# - the list: the single file, the Debian packages for this machine and arm64, the Windows zip
#   and installer, the source archive, CHANGELOG.md and
#   SHA256SUMS, each named with the version of project() in CMakeLists.txt, and nothing else;
# - SHA256SUMS holds every other file once, and sha256sum -c accepts it;
# - the version in each: the packages' control, the release notes' first entry (dated as the
#   Debian changelog), the source archive's CMakeLists.txt, the zip's README.txt and its
#   programs' --version under wine, the installer's installed files under wine (where wine is
#   there), the single file's Help in headless Chromium;
# - the single file is make web's (build-web/), the packages are what CPack makes of build/
#   and build-arm/ now, byte for byte (make package and make package-arm), and the source
#   archive is git archive of HEAD;
# - the release notes name every file and every program the release holds;
# - the arm64 package's programs run under qemu-user: --version, and a replay of short scripts
#   gives the bytes the amd64 package's replay tool writes (log, picture, CSV);
# - lintian finds no error and no warning in either package.
#
# usage: dist_test.sh SOURCE_DIR   (dist/, build/, build-arm/, build-web/ and build-windows/
#                                   are the folders at the top of SOURCE_DIR)
set -euo pipefail
source=$(realpath "$1")
dist=$source/dist
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cleanup() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(scatter2d VERSION \([^ )]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || fail "CMakeLists.txt has no project(scatter2d VERSION ...)"
[ -d "$dist" ] || fail "no dist/ in $source: make dist makes it (make dist-check runs this test after it)"
native=$(dpkg --print-architecture)

# ---- the list
expected=$(
  printf '%s\n' CHANGELOG.md SHA256SUMS scatter2d.html "scatter2d-$version.tar.gz" \
    "scatter2d_${version}_${native}.deb" "scatter2d_${version}_arm64.deb" \
    "scatter2d-$version-windows-x64.zip" "scatter2d-$version-windows-x64-setup.exe"
)
expected=$(LC_ALL=C sort <<<"$expected")
files=$(cd "$dist" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "dist/ holds
$files
not
$expected"
echo "dist/ holds the $(wc -l <<<"$files") files of scatter2d $version"

# ---- the checksums: every other file once, each right
[ "$(awk '{ print $2 }' "$dist/SHA256SUMS" | LC_ALL=C sort)" = "$(grep -vx SHA256SUMS <<<"$expected")" ] ||
  fail "SHA256SUMS lists $(awk '{ print $2 }' "$dist/SHA256SUMS" | tr '\n' ' ')"
(cd "$dist" && sha256sum --strict --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails"

# ---- the release notes: the root's CHANGELOG.md, Keep a Changelog's shape, this version's
# entry first and dated as the Debian changelog, naming every file and program of the release
notes=$dist/CHANGELOG.md
cmp -s "$notes" "$source/CHANGELOG.md" || fail "dist/CHANGELOG.md is not the tree's CHANGELOG.md"
[ "$(head -n 1 "$notes")" = "# Changelog" ] || fail "CHANGELOG.md does not start with '# Changelog'"
headings=$(grep '^## ' "$notes")
[ "$(sed -n 1p <<<"$headings")" = "## [Unreleased]" ] || fail "CHANGELOG.md's first section is not [Unreleased]"
debian_date=$(sed -n 's/^ -- .*  \(.*\)$/\1/p' "$source/packaging/debian/changelog.in" | head -n 1)
date=$(date -u -d "$debian_date" +%F) || fail "the Debian changelog's date '$debian_date' does not read"
[ "$(sed -n 2p <<<"$headings")" = "## [$version] - $date" ] ||
  fail "CHANGELOG.md's first release is '$(sed -n 2p <<<"$headings")', not '## [$version] - $date'"
entry=$(awk -v head="## [$version] - $date" '$0 == head { on = 1; next } /^## / { on = 0 } on' "$notes")
kinds=$(grep '^### ' <<<"$entry" | sed 's/^### //' | sort -u)
[ -n "$kinds" ] || fail "this version's entry has no section (### Added, ...)"
while read -r kind; do
  grep -qxE 'Added|Changed|Deprecated|Removed|Fixed|Security' <<<"$kind" ||
    fail "this version's entry has a section '$kind', which Keep a Changelog does not know"
done <<<"$kinds"
while read -r file; do
  case $file in CHANGELOG.md | SHA256SUMS) continue ;; esac
  grep -qF "\`$file\`" <<<"$entry" || fail "this version's entry does not name $file"
done <<<"$files"

# ---- the source archive: git archive of HEAD, whose project() is this version
git -C "$source" archive --format=tar.gz --prefix="scatter2d-$version/" -o "$work/source.tar.gz" HEAD
cmp -s "$work/source.tar.gz" "$dist/scatter2d-$version.tar.gz" || fail "scatter2d-$version.tar.gz is not git archive of HEAD"
archived=$(tar -xzOf "$dist/scatter2d-$version.tar.gz" "scatter2d-$version/CMakeLists.txt" |
  sed -n 's/^project(scatter2d VERSION \([^ )]*\).*/\1/p')
[ "$archived" = "$version" ] || fail "the source archive's CMakeLists.txt says version '$archived'"
outside=$(tar -tzf "$dist/scatter2d-$version.tar.gz" | grep -vx "scatter2d-$version/.*" || true)
[ -z "$outside" ] || fail "the source archive has files outside scatter2d-$version/: $outside"

# ---- the single file: make web's, and its Help says the version
cmp -s "$dist/scatter2d.html" "$source/build-web/scatter2d.html" || fail "dist/scatter2d.html is not make web's build-web/scatter2d.html"
about=$(node "$here/dist_page.mjs" "$dist/scatter2d.html") || fail "the single file did not start in Chromium"
[ "$about" = "scatter2d $version" ] || fail "the single file's Help says '$about'"
echo "scatter2d.html: Help says '$about'"

# ---- the Debian packages: the version, the architecture, what CPack makes of the build now
epoch=$(git -C "$source" log -1 --format=%ct)
for pair in "$native:$source/build" "arm64:$source/build-arm"; do
  arch=${pair%%:*}
  build=${pair#*:}
  deb=$dist/scatter2d_${version}_$arch.deb
  for field in Package:scatter2d "Version:$version" "Architecture:$arch"; do
    [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] ||
      fail "$(basename "$deb"): ${field%%:*} is '$(dpkg-deb -f "$deb" "${field%%:*}")'"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
  for library in libc6 libstdc++6 libsdl2-2.0-0; do
    grep -qxF "$library" <<<"$names" || fail "$(basename "$deb") does not depend on $library: $depends"
  done
  (cd "$work" && SOURCE_DATE_EPOCH=$epoch cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack-$arch" \
    >"$work/cpack-$arch.log" 2>&1) || fail "cpack in $build: $(cat "$work/cpack-$arch.log")"
  cmp -s "$deb" "$work/cpack-$arch/$(basename "$deb")" ||
    fail "$(basename "$deb") is not what CPack makes of ${build#"$source/"} (make dist after the last build?)"
  lintian_out=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) ||
    fail "lintian finds errors or warnings in $(basename "$deb"):
$lintian_out"
  mkdir "$work/$arch"
  dpkg-deb -x "$deb" "$work/$arch"
  dpkg-deb -c "$deb" | awk '{ print $1, $6 }' >"$work/$arch.list"
done
[ "$(awk '{ print $2 }' "$work/$native.list")" = "$(awk '{ print $2 }' "$work/arm64.list")" ] ||
  fail "the two packages do not hold the same files"
programs=$(cd "$work/arm64/usr/bin" && ls)
[ -n "$programs" ] || fail "the arm64 package holds no program"
for program in $programs; do
  grep -qF "\`$program\`" <<<"$entry" || fail "this version's entry does not name the program $program"
  for pair in "$native:$(uname -m | sed 's/x86_64/X86-64/; s/aarch64/AArch64/')" "arm64:AArch64"; do
    machine=$(readelf -h "$work/${pair%%:*}/usr/bin/$program" | sed -n 's/^ *Machine: *//p')
    grep -qi -- "${pair#*:}" <<<"$machine" || fail "the ${pair%%:*} package's $program is for $machine"
  done
done

# ---- the arm64 package's programs under qemu-user, with the system's arm64 libraries
for program in $programs; do
  out=$(qemu-aarch64 "$work/arm64/usr/bin/$program" --version 2>&1) || fail "$program --version under qemu: $out"
  [ "$(head -n 1 <<<"$out")" = "$program $version" ] || fail "the arm64 $program --version says '$out'"
done
# Short scripts: a beam of case 3 with its trajectories, Scattering Analysis with its
# measurements; the beam on worker threads (the tool's default) and on one.
cat >"$work/beam.script" <<'EOF'
date 2026-12-21
type 3
key Enter
snap beam.png
key q
EOF
cat >"$work/analysis.script" <<'EOF'
date 2026-12-21
type 2
key Enter
snap analysis.png
key q
EOF
replays=("beam|--trajectories beam.csv" "beam|--trajectories beam.csv --workers 0" "analysis|--program analysis --data analysis.csv")
for replay in "${replays[@]}"; do
  name=${replay%%|*}
  read -r -a options <<<"${replay#*|}"
  for arch in "$native" arm64; do
    run=$work/run-$arch
    rm -rf "$run"
    mkdir "$run"
    runner=()
    [ $arch = arm64 ] && runner=(qemu-aarch64)
    (cd "$run" && "${runner[@]}" "$work/$arch/usr/bin/scatter2d-replay" "${options[@]}" "$work/$name.script" >"$name.log" 2>&1) ||
      fail "the $arch replay tool ${options[*]} $name.script: $(cat "$run/$name.log")"
  done
  written=$(cd "$work/run-$native" && ls)
  [ "$written" = "$(cd "$work/run-arm64" && ls)" ] || fail "$name.script: the tools wrote different files"
  [ "$(wc -l <<<"$written")" -eq 3 ] || fail "$name.script: the tool wrote $(echo $written)"
  for file in $written; do
    [ -s "$work/run-$native/$file" ] || fail "$name.script: $file is empty"
    cmp -s "$work/run-$native/$file" "$work/run-arm64/$file" ||
      fail "$name.script ${options[*]}: the arm64 package's $file differs from the $native package's"
  done
done
echo "the arm64 package's programs run under qemu-user; its replays give the $native package's bytes"

# ---- the Windows files: the zip's README.txt, its programs and the installer under wine
zip=$dist/scatter2d-$version-windows-x64.zip
setup=$dist/scatter2d-$version-windows-x64-setup.exe
cmp -s "$zip" "$source/build-windows/scatter2d-$version-windows.zip" || fail "the zip is not the Windows build's"
cmp -s "$setup" "$source/build-windows/scatter2d-$version-windows-setup.exe" || fail "the installer is not the Windows build's"
mkdir "$work/zip"
(cd "$work/zip" && unzip -q "$zip") || fail "the zip does not unpack"
folder=$(cd "$work/zip" && ls)
[ "$(wc -l <<<"$folder")" = 1 ] || fail "the zip holds $(echo $folder), not one folder"
head -n 1 "$work/zip/$folder/README.txt" | tr -d '\r' | grep -qx "scatter2d $version for Windows" ||
  fail "the zip's README.txt starts '$(head -n 1 "$work/zip/$folder/README.txt")'"
if command -v wine >/dev/null && command -v wineserver >/dev/null; then
  # (a new prefix, on which nothing was installed yet)
  # shellcheck source=../../scripts/wine-prefix.sh
  source "$source/scripts/wine-prefix.sh"
  use_prefix "$work/wine" || fail "no wine prefix"
  for program in scatter2d scatter2d-replay; do
    out=$(env -u DISPLAY wine "$work/zip/$folder/$program.exe" --version 2>/dev/null | tr -d '\r') ||
      fail "the zip's $program.exe --version failed"
    [ "$(head -n 1 <<<"$out")" = "$program $version" ] || fail "the zip's $program.exe --version says '$out'"
  done
  wine "$setup" /S || fail "the installer failed under wine"
  wineserver -w
  installed=$(find "$WINEPREFIX/drive_c" -path '*/Programs/scatter2d/scatter2d.exe' | head -n 1)
  [ -n "$installed" ] || fail "the installer put no scatter2d.exe in the user's programs folder"
  out=$(env -u DISPLAY wine "$installed" --version 2>/dev/null | tr -d '\r')
  [ "$(head -n 1 <<<"$out")" = "scatter2d $version" ] || fail "the installed scatter2d.exe --version says '$out'"
  echo "Windows: the zip's and the installed programs say scatter2d $version under wine"
else
  echo "Windows: no wine here: the programs' --version not run (the zip's README.txt says $version)"
fi

echo "dist test passed: scatter2d $version, $(wc -l <<<"$files") files"
