#!/usr/bin/env bash
# scripts/install-deps.sh by mode, on this machine with node, npm and npx taken out of PATH:
# the window's mode (make run), the Windows build's (make windows) and debootstrap's (make
# fresh-check) must finish without them,
# and an unknown mode is refused with the usage. apt-get and sudo are replaced by stubs that
# note the call: a mode whose packages are not all installed here cannot be checked without
# installing, and is skipped. Then, on a machine made to look bare, what each mode asks for.
# usage: install_deps_test.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
for f in /usr/local/bin/* /usr/bin/* /usr/sbin/* /bin/* /sbin/*; do
  [ -e "$bin/${f##*/}" ] || ln -s "$f" "$bin/${f##*/}"
done
rm -f "$bin"/{node,nodejs,npm,npx,corepack}
for stub in apt-get sudo; do
  printf '#!/bin/sh\necho "$0 $*" >>"%s/installing"\nexit 1\n' "$work" >"$bin/$stub.stub"
  rm -f "$bin/$stub"
  mv "$bin/$stub.stub" "$bin/$stub"
  chmod +x "$bin/$stub"
done
PATH=$bin command -v npm >/dev/null && { echo "FAIL: npm still on the test's PATH"; exit 1; }

failures=0 checked=0
# mode  expected status  text the output must not hold
while read -r mode status forbidden; do
  rm -f "$work/installing"
  out=$(cd "$work" && PATH=$bin bash "$src/scripts/install-deps.sh" "$mode" 2>&1)
  got=$?
  if [ -f "$work/installing" ]; then
    echo "skipped: install-deps.sh $mode would install packages here ($(head -n 1 "$work/installing"))"
    continue
  fi
  checked=$((checked + 1))
  if [ "$got" -ne "$status" ]; then
    echo "FAIL: install-deps.sh $mode: status $got, expected $status"; echo "$out" | sed 's/^/  /'
    failures=$((failures + 1))
  elif [ "$forbidden" != - ] && grep -qi -- "$forbidden" <<<"$out"; then
    echo "FAIL: install-deps.sh $mode: the output mentions $forbidden"; echo "$out" | sed 's/^/  /'
    failures=$((failures + 1))
  else
    echo "ok: install-deps.sh $mode: status $got"
  fi
done <<'CASES'
window 0 npm
windows 0 npm
package-windows 0 npm
fresh 0 npm
CASES

# An unknown mode: status 2 and the usage, which names the modes.
out=$(PATH=$bin bash "$src/scripts/install-deps.sh" macos 2>&1)
got=$?
checked=$((checked + 1))
if [ "$got" -ne 2 ] || ! grep -q 'usage: .*window' <<<"$out"; then
  echo "FAIL: install-deps.sh macos: status $got, output: $out"
  failures=$((failures + 1))
else
  echo "ok: install-deps.sh macos: refused with the usage"
fi

# What each mode asks apt-get for on a machine that has nothing yet: dpkg-query answers that
# no package is installed, dpkg that no foreign architecture is added, and apt-get notes its
# calls. The targets that build one thing (make run, web, package, package-arm, package-windows) install no
# browser, no test framework and nothing of the others.
fresh_bin=$work/fresh-bin
cp -a "$bin" "$fresh_bin"
rm -f "$fresh_bin"/{apt-get,sudo,dpkg-query,dpkg}
printf '#!/bin/sh\nexit 1\n' >"$fresh_bin/dpkg-query"
printf '#!/bin/sh\n[ "$1" = --print-foreign-architectures ] && exit 0\necho "dpkg $*" >>"%s/asked"\n' "$work" >"$fresh_bin/dpkg"
printf '#!/bin/sh\necho "apt-get $*" >>"%s/asked"\n' "$work" >"$fresh_bin/apt-get"
chmod +x "$fresh_bin"/{dpkg-query,dpkg,apt-get}
# mode | packages it must ask for | packages it must not ask for
while IFS='|' read -r mode wanted unwanted; do
  rm -f "$work/asked"
  (cd "$work" && PATH=$fresh_bin bash "$src/scripts/install-deps.sh" $mode >/dev/null 2>&1)
  asked=$(sed -n 's/^apt-get install .*--no-install-recommends //p' "$work/asked" 2>/dev/null | tr ' ' '\n')
  checked=$((checked + 1))
  if [ -z "$asked" ]; then
    echo "FAIL: install-deps.sh $mode asked apt-get to install nothing"
    failures=$((failures + 1))
    continue
  fi
  bad=
  for p in $wanted; do grep -qxF "$p" <<<"$asked" || bad="$bad, not $p"; done
  for p in $unwanted; do grep -qxF "$p" <<<"$asked" && bad="$bad, $p"; done
  if [ "$mode" = package-arm ] && ! grep -qx 'dpkg --add-architecture arm64' "$work/asked"; then
    bad="$bad, without adding the arm64 architecture first"
  fi
  if [ -n "$bad" ]; then
    echo "FAIL: install-deps.sh $mode asks for${bad#,}: $(echo $asked)"
    failures=$((failures + 1))
  else
    echo "ok: install-deps.sh $mode asks for $(wc -l <<<"$asked") packages on a bare machine"
  fi
done <<'CASES'
window|build-essential cmake libsdl2-dev libpng-dev|dpkg-dev emscripten chromium libgtest-dev nodejs npm
web|cmake emscripten node-terser libstb-dev zopfli nodejs|chromium npm libgtest-dev clang xvfb lintian libsdl2-dev build-essential g++-aarch64-linux-gnu
package|build-essential cmake pkg-config libsdl2-dev libpng-dev libx11-dev dpkg-dev file|emscripten chromium npm nodejs libgtest-dev clang xvfb lintian g++-aarch64-linux-gnu
package-arm|build-essential cmake pkg-config dpkg-dev file g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 libsdl2-dev:arm64 libx11-dev:arm64 libstdc++6:arm64|libgtest-dev:arm64 libgtest-dev emscripten chromium npm clang libsdl2-dev
package-windows|cmake pkg-config g++-mingw-w64-x86-64-posix dpkg-dev libstb-dev wine nsis zip|googletest xvfb unzip libgtest-dev emscripten chromium npm clang libsdl2-dev g++-aarch64-linux-gnu
windows|g++-mingw-w64-x86-64-posix wine nsis googletest xvfb unzip libsdl2-dev|emscripten chromium npm clang g++-aarch64-linux-gnu
build|build-essential libsdl2-dev libgtest-dev clang dpkg-dev lintian emscripten chromium npm g++-mingw-w64-x86-64-posix wine nsis googletest|g++-aarch64-linux-gnu libsdl2-dev:arm64
arm|libgtest-dev chromium g++-aarch64-linux-gnu qemu-user libsdl2-dev:arm64 libgtest-dev:arm64 libstdc++6:arm64|
CASES

[ "$failures" -eq 0 ] || exit 1
exit 0
