#!/usr/bin/env bash
# Builds SDL2 for 64-bit Windows (mingw-w64) from Debian's own source package, the version
# Debian ships, as a static library: Debian has no SDL2 built for mingw. The source package is
# fetched through an APT configuration of this script's own (a deb-src line for the Debian
# mirror this machine installs libsdl2-dev from; the system's sources are left as they are),
# APT checks it against the archive's signed index, and this script checks the .dsc against
# the checksum pinned here (dpkg-source checks the tarballs against the .dsc). Everything is
# kept in the build folder: a second build finds the library and builds nothing.
#   scripts/build-sdl2-mingw.sh FOLDER [JOBS]
# FOLDER/prefix then holds include/SDL2, lib/libSDL2.a and lib/pkgconfig/sdl2.pc.
set -euo pipefail

version=2.26.5+dfsg-1
dsc_sha256=95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136

folder=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${2:-$(nproc)}
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="$folder/prefix"
stamp="$prefix/built-from-libsdl2-$version"
if [ -f "$stamp" ] && [ -f "$prefix/lib/libSDL2.a" ]; then
  exit 0
fi

started=$(date +%s)
download="$folder/download"
dsc="$download/libsdl2_$version.dsc"
mkdir -p "$download"
if ! [ -f "$dsc" ] || ! echo "$dsc_sha256  $dsc" | sha256sum --quiet -c -; then
  # The mirror and suite that this machine's libsdl2-dev comes from, as APT reports them
  # ("500 http://deb.debian.org/debian bookworm/main amd64 Packages").
  read -r site suite < <(apt-cache policy libsdl2-dev |
    awk '/^ +[0-9]+ (https?|file):/ && $3 ~ /\/main$/ { sub(/\/main$/, "", $3); print $2, $3; exit }')
  if [ -z "${site:-}" ]; then
    echo "build-sdl2-mingw.sh: no Debian mirror found for libsdl2-dev (apt-cache policy libsdl2-dev)" >&2
    exit 1
  fi
  apt="$folder/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  echo "deb-src $site $suite main" >"$apt/sources.list"
  options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
    -o "APT::Sandbox::User=$(id -un)" -q)
  echo "Fetching Debian's source package libsdl2 $version from $site $suite"
  apt-get "${options[@]}" update >"$folder/apt.log" 2>&1 ||
    { cat "$folder/apt.log" >&2; exit 1; }
  (cd "$download" && apt-get "${options[@]}" source --download-only "libsdl2=$version") \
    >>"$folder/apt.log" 2>&1 || { cat "$folder/apt.log" >&2; exit 1; }
  if ! echo "$dsc_sha256  $dsc" | sha256sum --quiet -c -; then
    echo "build-sdl2-mingw.sh: $dsc is not the one pinned (sha256 $dsc_sha256)" >&2
    exit 1
  fi
fi

source="$folder/source"
rm -rf "$source" "$folder/build"
dpkg-source --no-copy -x "$dsc" "$source" >"$folder/dpkg-source.log" 2>&1 ||
  { cat "$folder/dpkg-source.log" >&2; exit 1; }

# Only what the programs link: the static library, no tests, no shared library.
cmake -S "$source" -B "$folder/build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF -DSDL_STATIC_PIC=OFF >"$folder/configure.log" 2>&1 ||
  { cat "$folder/configure.log" >&2; exit 1; }
cmake --build "$folder/build" -j "$jobs" >"$folder/build.log" 2>&1 ||
  { tail -50 "$folder/build.log" >&2; exit 1; }
cmake --install "$folder/build" >"$folder/install.log" 2>&1 ||
  { cat "$folder/install.log" >&2; exit 1; }
rm -rf "$source" "$folder/build"
touch "$stamp"
echo "SDL2 $version built for mingw-w64 in $(($(date +%s) - started)) s: $prefix"
