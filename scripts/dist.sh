#!/usr/bin/env bash
# make dist: the release files, gathered into dist/ (made afresh) from the builds make dist has
# just run, each named with the version of project() in CMakeLists.txt:
#   scatter2d.html                            the single file (make web: build-web/)
#   scatter2d_VERSION_amd64.deb               the Debian package (make package: build/)
#   scatter2d_VERSION_arm64.deb               the same for 64-bit ARM (make package-arm: build-arm/)
#   scatter2d-VERSION-windows-x64.zip         the Windows folder (make package-windows:
#   scatter2d-VERSION-windows-x64-setup.exe   build-windows/), and its installer
#   scatter2d-VERSION.tar.gz                  the source: git archive of HEAD
#   CHANGELOG.md                              the release notes, this version's entry first
#   SHA256SUMS                                every file's SHA-256, for sha256sum -c
# A release whose notes do not start with this version, or a build's file that is missing, is
# refused: nothing is left in dist/ then.
#
# usage: scripts/dist.sh [DIST_DIR]   (default: dist/ at the top of the tree)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/dist}
fail() {
  echo "dist: $*" >&2
  rm -rf "$out"
  exit 1
}

version=$(sed -n 's/^project(scatter2d VERSION \([^ )]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "CMakeLists.txt has no project(scatter2d VERSION ...)"

# The release notes: this version's entry is the first one ("## [VERSION] - YYYY-MM-DD").
notes=$root/CHANGELOG.md
[ -f "$notes" ] || fail "no CHANGELOG.md"
first=$(grep -m 1 '^## \[[0-9]' "$notes" || true)
[[ $first =~ ^'## ['"$version"'] - '[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] ||
  fail "CHANGELOG.md's first entry is '$first', not this version's ('## [$version] - YYYY-MM-DD')"

git -C "$root" rev-parse --verify -q HEAD >/dev/null ||
  fail "the source archive is made by git archive: run make dist in a git checkout"
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "dist: the working tree has changes that are not committed: the source archive holds HEAD" \
    "without them, the other files were built with them" >&2
fi

rm -rf "$out"
mkdir -p "$out"
take() {  # FILE NAME: a build's file, copied into dist/ as NAME
  [ -f "$1" ] || fail "no ${1#"$root/"} (the build that makes it did not run?)"
  cp "$1" "$out/$2"
  chmod 644 "$out/$2"
}
native=$(dpkg --print-architecture)
take "$root/build-web/scatter2d.html" scatter2d.html
take "$root/build/scatter2d_${version}_${native}.deb" "scatter2d_${version}_${native}.deb"
take "$root/build-arm/scatter2d_${version}_arm64.deb" "scatter2d_${version}_arm64.deb"
take "$root/build-windows/scatter2d-$version-windows.zip" "scatter2d-$version-windows-x64.zip"
take "$root/build-windows/scatter2d-$version-windows-setup.exe" "scatter2d-$version-windows-x64-setup.exe"
git -C "$root" archive --format=tar.gz --prefix="scatter2d-$version/" -o "$out/scatter2d-$version.tar.gz" HEAD
take "$notes" CHANGELOG.md

(cd "$out" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort |
  xargs -d '\n' sha256sum -- >SHA256SUMS)
chmod 644 "$out"/*
echo "dist: scatter2d $version in ${out#"$root/"}/:"
(cd "$out" && ls -l --time-style=+ | awk 'NR > 1 { printf "  %10s  %s\n", $5, $NF }')
