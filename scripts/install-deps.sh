#!/usr/bin/env bash
# Installs the Debian packages that building and testing scatter2d need, when they are missing.
# The one list of build dependencies; make run, make test and .ci/run all call this script.
#   scripts/install-deps.sh             what building and testing need
#   scripts/install-deps.sh window      only what the program in a window needs (make run,
#                                       make run-example): no tests, no web page, no npm
#   scripts/install-deps.sh web         only what the web page needs (make web): emscripten and
#                                       the single file's tools; no browser, no tests, no npm
#   scripts/install-deps.sh package     only what the Debian package needs (make package): the
#                                       window's packages and dpkg-shlibdeps; no tests, no npm
#   scripts/install-deps.sh package-arm only what the 64-bit ARM Debian package needs (make
#                                       package-arm): the cross compiler, qemu-user, the arm64
#                                       libraries the programs link; no tests, no npm
#   scripts/install-deps.sh bench       everything, and what the benchmarks compare with (make bench)
#   scripts/install-deps.sh arm         everything, and the 64-bit ARM cross build with its tests
#                                       (make arm)
#   scripts/install-deps.sh windows     the window's packages and the 64-bit Windows cross build with
#                                       its tests under wine (make windows); no web page, no npm
#   scripts/install-deps.sh package-windows  only what the Windows zip and installer need (make
#                                       package-windows): mingw-w64, wine, NSIS; no tests, no npm
#   scripts/install-deps.sh fresh       debootstrap, which make fresh-check builds a fresh system with
set -euo pipefail
mode=${1:-build}
case "$mode" in
  build | bench | arm | window | windows | web | package | package-arm | package-windows | fresh) ;;
  *)
    echo "usage: $0 [window|windows|web|package|package-arm|package-windows|bench|arm|fresh]" >&2
    exit 2
    ;;
esac

# ---- the compiler and the build system ----
base_packages=(
  build-essential   # g++ (the reference compiler) and make
  cmake             # the build system (3.25 or newer)
  pkg-config        # finds SDL2 and libpng
)
# ---- the program in a window (make run): the libraries the program links ----
window_packages=(
  libpng-dev        # PNG snapshots of the screen (replay tool, golden pictures, PrintScreen)
  zlib1g-dev        # with libpng's, the static library the replay tool is linked with
  libsdl2-dev       # the window, keyboard, mouse and sound backend
  libx11-dev        # the window program sets Xlib's error handler; the window test reads pixels
)
# ---- the Debian packages (make package, make package-arm) ----
package_packages=(
  dpkg-dev          # dpkg-shlibdeps: the Debian package's dependencies (make package)
  file              # CPack's Debian generator finds the programs to pass to dpkg-shlibdeps with it
)
# ---- the web page (make web): the program compiled to WebAssembly, the single file ----
web_packages=(
  emscripten        # compiles the program to WebAssembly (works offline, no ports used)
  node-terser       # shortens the names of the page's own scripts in the single file (terser 5:
                    # they use syntax that emscripten's older copy of terser cannot read)
  libstb-dev        # PNG files in the WebAssembly build, where libpng is not at hand
  zopfli            # gzips the single file's WebAssembly smaller than zlib can
)
# node: the machine's own where it has one (emscripten runs on any node from 12 on; the locked
# playwright-core of the browser tests on node 18, Debian 12's, and newer).
command -v node >/dev/null 2>&1 || web_packages+=(nodejs)
# ---- 64-bit ARM (make package-arm, make arm): Debian's cross compiler, qemu-user to run its
# programs here (the build draws the icon with them), and the arm64 libraries the programs
# link, with the arm64 architecture added to dpkg first when it is not there yet ----
arm_packages=(
  g++-aarch64-linux-gnu  # the cross compiler
  qemu-user              # runs the ARM programs and tests here
  libpng-dev:arm64       # libpng for the ARM build
  libsdl2-dev:arm64      # SDL2 for the ARM programs in a window
  libx11-dev:arm64       # Xlib for the ARM programs in a window
  libstdc++6:arm64       # the C++ library the ARM programs load under qemu-user
)

# ---- 64-bit Windows (make package-windows, make windows; make test runs its tests too):
# Debian's mingw-w64, SDL2 built from Debian's source package, wine to run the programs (the
# build draws the icon and lists the Start-menu entries with them), NSIS for the installer ----
windows_packages=(
  mingw-w64                  # the cross toolchain for 64-bit Windows (binutils, headers, runtime)
  g++-mingw-w64-x86-64-posix # its C++ compiler with posix threads (std::thread for the beam)
  gcc-mingw-w64-x86-64-posix # its C compiler, for SDL2
  dpkg-dev                   # dpkg-source unpacks Debian's SDL2 source package
  xz-utils                   # the source package's Debian part is xz-compressed
  libstb-dev                 # the Windows build reads PNG files through stb (no libpng there)
                             # and scales the programs' icon with it
  wine64                     # runs the Windows programs here
  wine                       # the wine command
  nsis                       # makensis: the Windows installer
  zip                        # the Windows zip
)
# ---- the Windows build's tests (make windows, make test) ----
windows_test_packages=(
  googletest                 # GoogleTest's sources: the unit tests built for Windows
  unzip                      # the installer test unpacks the zip to compare
  xvfb xauth xdotool         # the Windows window under wine on a virtual X display
)

case "$mode" in
  window) packages=("${base_packages[@]}" "${window_packages[@]}") ;;
  web) packages=(cmake "${web_packages[@]}") ;;  # (make, which runs this, is there)
  package) packages=("${base_packages[@]}" "${window_packages[@]}" "${package_packages[@]}") ;;
  package-arm) packages=("${base_packages[@]}" "${package_packages[@]}") ;;  # and the arm64 ones below
  windows) packages=("${base_packages[@]}" "${window_packages[@]}" "${windows_packages[@]}" "${windows_test_packages[@]}") ;;
  package-windows) packages=("${base_packages[@]}" "${windows_packages[@]}") ;;
  # ---- make fresh-check: a minimal Debian made in a folder, and nothing else on this machine
  fresh) packages=(debootstrap) ;;
  *) packages=("${base_packages[@]}" "${window_packages[@]}") ;;
esac
# Modes that build and run the tests (the browser's among them) and so need npm's packages.
tests=0
case "$mode" in build | bench | arm) tests=1 ;; esac

# ---- the tests, benchmarks, fuzzers and the package (make test) ----
if [ "$tests" = 1 ]; then
packages+=("${windows_packages[@]}" "${windows_test_packages[@]}")  # make test runs the Windows tests under wine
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
  "${package_packages[@]}"
  groff-base        # the packaging test formats the manual pages
  lintian           # the packaging test checks the Debian package with Debian's own checker
)
if [ "$mode" = bench ]; then
  packages+=(
    hyperfine          # whole processes timed side by side (bench/README.md's figures)
    python3-numpy      # bench/numpy_beam.py: the same beam in NumPy, the peer compared with
    python3-matplotlib # bench/numpy_beam.py --png: the same picture
  )
fi

# ---- the web page (make web) and its tests ----
packages+=(
  "${web_packages[@]}"
  chromium          # the browser tests, headless
)
# npm: the machine's own where it has one.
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

# `install-deps.sh arm` and `package-arm` add what the 64-bit ARM cross build needs; arm its
# tests too.
arm=0
case "$mode" in
  arm | package-arm)
    arm=1
    packages+=("${arm_packages[@]}")
    ;;
esac
if [ "$mode" = arm ]; then
  packages+=(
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

# Only the modes that run the browser tests need npm's packages.
if [ "$tests" = 1 ]; then
  install_npm_packages
fi
