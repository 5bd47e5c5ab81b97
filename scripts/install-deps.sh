#!/usr/bin/env bash
# Installs the Debian packages that building and testing scatter2d need, when they are missing.
# The one list of build dependencies; make run, make test and .ci/run all call this script.
#   scripts/install-deps.sh         what building and testing need
#   scripts/install-deps.sh bench   that, and what the benchmarks compare with (make bench)
#   scripts/install-deps.sh arm     that, and the 64-bit ARM cross build (make arm)
set -euo pipefail
mode=${1:-build}
case "$mode" in
  build | bench | arm) ;;
  *)
    echo "usage: $0 [bench|arm]" >&2
    exit 2
    ;;
esac

packages=(
  build-essential   # g++ (the reference compiler) and make
  cmake             # the build system (3.25 or newer)
  pkg-config        # finds SDL2 and libpng
  libgtest-dev      # GoogleTest: the unit and end-to-end tests
  libbenchmark-dev  # Google Benchmark: bench/
  libpng-dev        # PNG snapshots of the screen (replay tool, golden pictures)
  zlib1g-dev        # with libpng's, the static library the replay tool is linked with
  libsdl2-dev       # the window, keyboard, mouse and sound backend
  xvfb              # a virtual X display for the window test
  xauth             # needed by xvfb-run
  xdotool           # types keys into the window under Xvfb
  libx11-dev        # the window test reads the window's picture back; Xlib's error handler
  librapidcheck-dev # property-based tests of the editor and the program (with GoogleTest)
  clang             # the fuzz targets: libFuzzer is clang's
  libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes for clang 14
  # install and package
  dpkg-dev          # dpkg-shlibdeps: the Debian package's dependencies (make package)
  groff-base        # the packaging test formats the manual pages
)
if [ "$mode" = bench ]; then
  packages+=(
    hyperfine          # whole processes timed side by side (the README's figures)
    python3-numpy      # bench/numpy_beam.py: the same beam in NumPy, the peer compared with
    python3-matplotlib # bench/numpy_beam.py --png: the same picture
  )
fi

# ---- the web page (make web) and its tests ----
packages+=(
  emscripten        # compiles the program to WebAssembly (works offline, no ports used)
  libstb-dev        # PNG files in the WebAssembly build, where libpng is not at hand
  chromium          # the browser tests, headless
)
# node and npm: the machine's own where it has them (emscripten runs on any node from 12 on).
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

# playwright-core for the browser tests, as pinned by tests/web/package-lock.json; it drives
# the chromium installed above and downloads no browser of its own.
install_npm_packages() {
  local web
  web="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  local pinned installed
  pinned=$(node -p "require('$web/package-lock.json').packages['node_modules/playwright-core'].version")
  installed=$(node -p "try { require('$web/node_modules/playwright-core/package.json').version } catch { '' }")
  [ "$pinned" = "$installed" ] && return 0
  echo "Installing the browser tests' npm packages (npm ci in tests/web)"
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
}
trap 'install_npm_packages' EXIT

# `install-deps.sh arm` adds what the 64-bit ARM cross build needs (make arm): Debian's cross
# compiler, qemu-user to run its programs, and the arm64 libraries, with the arm64 architecture
# added to dpkg first when it is not there yet.
arm=0
if [ "${1:-}" = arm ]; then
  arm=1
  packages+=(
    g++-aarch64-linux-gnu  # the cross compiler
    qemu-user              # runs the ARM programs and tests here
    libpng-dev:arm64       # libpng for the ARM build
    libgtest-dev:arm64     # GoogleTest for the ARM build
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
if [ "$arm" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
