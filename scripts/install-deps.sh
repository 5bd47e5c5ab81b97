#!/usr/bin/env bash
# Installs the Debian packages that building and testing scatter2d need, when they are missing.
# The one list of build dependencies; make run, make test and .ci/run all call this script.
#   scripts/install-deps.sh         what building and testing need
#   scripts/install-deps.sh window  only what the program in a window needs (make run,
#                                   make run-example): no tests, no web page, no npm
#   scripts/install-deps.sh bench   everything, and what the benchmarks compare with (make bench)
#   scripts/install-deps.sh arm     everything, and the 64-bit ARM cross build (make arm)
#   scripts/install-deps.sh windows the window's packages and the 64-bit Windows cross build with
#                                   its tests under wine (make windows); no web page, no npm
#   scripts/install-deps.sh fresh   debootstrap, which make fresh-check builds a fresh system with
set -euo pipefail
mode=${1:-build}
case "$mode" in
  build | bench | arm | window | windows | fresh) ;;
  *)
    echo "usage: $0 [window|windows|bench|arm|fresh]" >&2
    exit 2
    ;;
esac

# ---- the program in a window (make run): the compiler, the build system and the libraries
# the program links ----
packages=(
  build-essential   # g++ (the reference compiler) and make
  cmake             # the build system (3.25 or newer)
  pkg-config        # finds SDL2 and libpng
  libpng-dev        # PNG snapshots of the screen (replay tool, golden pictures, PrintScreen)
  zlib1g-dev        # with libpng's, the static library the replay tool is linked with
  libsdl2-dev       # the window, keyboard, mouse and sound backend
  libx11-dev        # the window program sets Xlib's error handler; the window test reads pixels
)
# ---- 64-bit Windows (make windows; make test runs its tests too): Debian's mingw-w64, SDL2
# built from Debian's source package, wine to run the programs, NSIS for the installer ----
windows_packages=(
  mingw-w64                  # the cross toolchain for 64-bit Windows (binutils, headers, runtime)
  g++-mingw-w64-x86-64-posix # its C++ compiler with posix threads (std::thread for the beam)
  gcc-mingw-w64-x86-64-posix # its C compiler, for SDL2
  dpkg-dev                   # dpkg-source unpacks Debian's SDL2 source package
  xz-utils                   # the source package's Debian part is xz-compressed
  libstb-dev                 # the Windows build reads PNG files through stb (no libpng there)
                             # and scales the programs' icon with it
  googletest                 # GoogleTest's sources: the unit tests built for Windows
  wine64                     # runs the Windows programs and their tests here
  wine                       # the wine command
  nsis                       # makensis: the Windows installer
  zip                        # the Windows zip
  unzip                      # the installer test unpacks the zip to compare
  xvfb xauth xdotool         # the Windows window under wine on a virtual X display
)
if [ "$mode" = windows ]; then
  packages+=("${windows_packages[@]}")
fi
# ---- make fresh-check: a minimal Debian made in a folder, and nothing else on this machine ----
if [ "$mode" = fresh ]; then
  packages=(debootstrap)
fi

# ---- the tests, benchmarks, fuzzers and the package (make test) ----
if [ "$mode" != window ] && [ "$mode" != windows ] && [ "$mode" != fresh ]; then
packages+=("${windows_packages[@]}")  # make test runs the Windows tests under wine
packages+=(
  libgtest-dev      # GoogleTest: the unit and end-to-end tests
  libbenchmark-dev  # Google Benchmark: bench/
  xvfb              # a virtual X display for the window test
  xauth             # needed by xvfb-run
  xdotool           # types keys into the window under Xvfb
  librapidcheck-dev # property-based tests of the editor and the program (with GoogleTest)
  clang             # the fuzz targets: libFuzzer is clang's
  libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes for clang 14
  # install and package
  dpkg-dev          # dpkg-shlibdeps: the Debian package's dependencies (make package)
  file              # CPack's Debian generator finds the programs to pass to dpkg-shlibdeps with it
  groff-base        # the packaging test formats the manual pages
  lintian           # the packaging test checks the Debian package with Debian's own checker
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
  node-terser       # shortens the names of the page's own scripts in the single file (terser 5:
                    # they use syntax that emscripten's older copy of terser cannot read)
  libstb-dev        # PNG files in the WebAssembly build, where libpng is not at hand
  zopfli            # gzips the single file's WebAssembly smaller than zlib can
  chromium          # the browser tests, headless
)
# node and npm: the machine's own where it has them (emscripten runs on any node from 12 on;
# the locked playwright-core on node 18, Debian 12's, and newer).
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

# The browser tests' npm packages, as pinned by tests/web/package-lock.json: playwright-core,
# which drives the chromium installed above and downloads no browser of its own, and axe-core,
# the accessibility checks the tests run inside the page. Run once the packages are in (node
# and npm may be among them); nothing to do when every locked version is installed. A node
# older than the locked playwright-core accepts is refused here, by name, rather than by the
# browser tests later.
install_npm_packages() {
  local web
  web="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  local stale
  stale=$(node -e "
    const lock = require('$web/package-lock.json').packages;
    const installed = (name) => { try { return require('$web/' + name + '/package.json').version; } catch { return ''; } };
    console.log(Object.keys(lock).filter((name) => name && lock[name].version !== installed(name)).join(' '));")
  [ -z "$stale" ] && return 0
  echo "Installing the browser tests' npm packages (npm ci in tests/web)"
  if ! (cd "$web" && npm ci --engine-strict --no-audit --no-fund --loglevel=error); then
    local pinned wants
    pinned=$(node -p "require('$web/package-lock.json').packages['node_modules/playwright-core'].version")
    wants=$(node -p "require('$web/package-lock.json').packages['node_modules/playwright-core'].engines?.node ?? 'any'")
    echo "install-deps.sh: npm ci failed in tests/web: the locked playwright-core $pinned wants node $wants, this node is $(node --version)" >&2
    return 1
  fi
}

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

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  if [ "$arm" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo[@]}" dpkg --add-architecture arm64
  fi
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The window, the Windows build and debootstrap need no npm.
if [ "$mode" != window ] && [ "$mode" != windows ] && [ "$mode" != fresh ]; then
  install_npm_packages
fi
