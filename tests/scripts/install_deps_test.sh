#!/usr/bin/env bash
# scripts/install-deps.sh by mode, on this machine with node, npm and npx taken out of PATH:
# the window's mode (make run), the Windows build's (make windows) and debootstrap's (make
# fresh-check) must finish without them,
# and an unknown mode is refused with the usage. apt-get and sudo are replaced by stubs that
# note the call: a mode whose packages are not all installed here cannot be checked without
# installing, and is skipped.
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

[ "$failures" -eq 0 ] || exit 1
exit 0
