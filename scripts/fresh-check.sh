#!/usr/bin/env bash
# make fresh-check: the README's `make test` on a truly fresh Debian 12, as a new user meets it.
#
# Builds a minimal Debian 12 (debootstrap --variant=minbase bookworm, from the mirror this
# machine's apt uses) in a temporary folder, adds only git, make and ca-certificates, clones
# the committed HEAD of this checkout into it and runs, as root in a chroot there,
#   scripts/install-deps.sh     (timed as "install")
#   make build wasm windows-build  (timed as "build"; the Windows build too)
#   make test                   (the README's command; it installs and builds nothing more)
# then reports the times, the tests passed and the result, naming the step that failed and
# its failing lines. /proc, /sys, /dev, /dev/pts and /dev/shm are mounted for the run and
# unmounted, and the folder removed, whatever happens (success, failure, Ctrl-C, kill).
#
# The folder gets this machine's trust store (/etc/ssl/certs/ca-certificates.crt and the
# certificates added in /usr/local/share/ca-certificates), its NODE_EXTRA_CA_CERTS, npm's
# cafile and proxy variables where this machine has them, so that it reaches the package
# registries exactly as this machine does: that is the folder's set-up, not the project's.
#
#   scripts/fresh-check.sh [JOBS]    JOBS: make's -j inside (default: the processors here)
# Environment: FRESH_MIRROR (default: the host's bookworm mirror), FRESH_SUITES (default:
# the host's bookworm suites, e.g. "bookworm bookworm-updates bookworm-security"; "bookworm"
# alone is debootstrap's own default), FRESH_DIR (where the folder is made, default
# /var/tmp), FRESH_LOGS (where the logs and the report are kept, default build-fresh/).
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-$(nproc)}
logs=${FRESH_LOGS:-$src/build-fresh}

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=NODE_EXTRA_CA_CERTS,http_proxy,https_proxy,no_proxy,FRESH_MIRROR,FRESH_SUITES,FRESH_DIR,FRESH_LOGS \
    bash "$0" "$@"
fi
command -v debootstrap >/dev/null || {
  echo "fresh-check: debootstrap is missing: bash scripts/install-deps.sh fresh" >&2
  exit 2
}

commit=$(git -C "$src" rev-parse HEAD)
dirty=$(git -C "$src" status --porcelain --untracked-files=no | head -1)

# The mirror and suites this machine's apt uses for bookworm.
host_targets=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' 2>/dev/null |
  awk '$2 ~ /^bookworm(-updates|-security)?$/' | sort -u)
mirror=${FRESH_MIRROR:-$(awk '$2 == "bookworm" { print $1; exit }' <<<"$host_targets")}
mirror=${mirror:-http://deb.debian.org/debian/}
suites=${FRESH_SUITES:-$(awk '{ print $2 }' <<<"$host_targets" | sort -u | tr '\n' ' ')}
suites=${suites:-bookworm}

mkdir -p "$logs"
rm -f "$logs"/*.log "$logs"/report.txt
report=$logs/report.txt
root=$(mktemp -d "${FRESH_DIR:-/var/tmp}/scatter2d-fresh.XXXXXX")
# The new system's / as a system's is (mktemp makes it 0700): the tests that run as an
# ordinary user must be able to reach their files and programs.
chmod 755 "$root"

say() { echo "fresh-check: $*" | tee -a "$report"; }

# ---- cleaning up: whatever happens ----
mounts_under_root() {
  # Mount points under the folder, deepest first (field 5 of mountinfo).
  awk -v r="$root/" 'index($5, r) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
processes_in_root() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}
step_pid=
descendants() { # PID: it and every process under it
  local p
  echo "$1"
  for p in $(ps -e -o pid=,ppid= | awk -v pp="$1" '$2 == pp { print $1 }'); do
    descendants "$p"
  done
}
cleanup() {
  local status=$? m pids
  trap - EXIT INT TERM
  set +e
  # The step still running (when interrupted), and what the run left running in the folder
  # (a browser, Xvfb), which would keep the mounts busy.
  if [ -n "$step_pid" ] && kill -0 "$step_pid" 2>/dev/null; then
    pids=$(descendants "$step_pid")
    kill $pids 2>/dev/null
    sleep 1
  fi
  pids=$(processes_in_root)
  if [ -n "$pids" ]; then
    kill $pids 2>/dev/null
    sleep 1
    pids=$(processes_in_root)
    [ -n "$pids" ] && kill -KILL $pids 2>/dev/null && sleep 0.5
  fi
  for m in $(mounts_under_root); do
    umount "$m" 2>/dev/null || umount -l "$m"
  done
  if [ -n "$(mounts_under_root)" ]; then
    echo "fresh-check: still mounted under $root, not removed:" >&2
    mounts_under_root >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
  exit "$status"
}
trap cleanup EXIT
trap 'echo "fresh-check: interrupted" >&2; exit 130' INT
trap 'echo "fresh-check: terminated" >&2; exit 143' TERM

# A step's output goes to its log; the step runs in the background so that a signal reaches
# the traps at once. Sets $elapsed (seconds) and returns the step's status.
step() {
  local name=$1 start
  shift
  start=$(date +%s)
  "$@" >"$logs/$name.log" 2>&1 &
  step_pid=$!
  local rc=0
  wait "$step_pid" || rc=$?
  step_pid=
  elapsed=$(($(date +%s) - start))
  return "$rc"
}
mmss() { printf '%dm %02ds' $(($1 / 60)) $(($1 % 60)); }

failed() { # STEP: the report's end for a step that failed
  local name=$1
  say "result: FAILED at $name (log: $logs/$name.log)"
  # ctest's summaries and the tests they name, and the lines that say what went wrong; the
  # log's last lines where there are none.
  local lines
  lines=$(grep -h -E -e 'tests passed|The following tests FAILED|^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|Not Run|SEGFAULT|Subprocess aborted|Exception)\)' \
    -e '^(E:|npm ERR! (code|notsup)|npm error|install-deps.sh:|CMake Error|make(\[[0-9]+\])?: \*\*\*)|error:|CPackDeb:|FAIL' \
    "$logs/$name.log" | head -n 40 || true)
  [ -n "$lines" ] || lines=$(tail -n 25 "$logs/$name.log")
  sed 's/^/  /' <<<"$lines" | tee -a "$report"
  exit 1
}

started=$(date +%s)
say "Debian 12 (minbase) in $root from $mirror, suites: $suites"
say "commit $commit of $src${dirty:+ (uncommitted changes are not checked)}; make -j$jobs inside"

# ---- the fresh system ----
step system debootstrap --variant=minbase --include=git,make,ca-certificates bookworm "$root" "$mirror" ||
  failed system
say "$(printf '%-8s %s' system "$(mmss "$elapsed")")  debootstrap --variant=minbase, with git, make, ca-certificates"

: >"$root/etc/apt/sources.list"
for s in $suites; do
  uri=$(awk -v s="$s" '$2 == s { print $1; exit }' <<<"$host_targets")
  echo "deb ${uri:-$mirror} $s main" >>"$root/etc/apt/sources.list"
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# No daemons started from the packages installed: they would outlive the run in the folder.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

# This machine's trust store, and the variables that point node and npm at it.
cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/ca-certificates.crt"
if compgen -G '/usr/local/share/ca-certificates/*' >/dev/null; then
  cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
env_in=(HOME=/root USER=root LANG=C.UTF-8 TERM=dumb
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
copy_in() { # FILE: the same file at the same place in the folder
  mkdir -p "$root$(dirname "$1")"
  [ "$1" -ef "$root$1" ] || cp "$1" "$root$1"
}
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  copy_in "$NODE_EXTRA_CA_CERTS"
  env_in+=("NODE_EXTRA_CA_CERTS=$NODE_EXTRA_CA_CERTS")
fi
npm_cafile=$(command -v npm >/dev/null && npm config get cafile 2>/dev/null || true)
if [ -n "$npm_cafile" ] && [ "$npm_cafile" != null ] && [ -f "$npm_cafile" ]; then
  copy_in "$npm_cafile"
  env_in+=("npm_config_cafile=$npm_cafile")
fi
for v in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [ -n "${!v:-}" ] && env_in+=("$v=${!v}")
done

# ---- the project: the committed HEAD of this checkout ----
git clone -q --no-hardlinks "$src" "$root/root/scatter2d"
git -C "$root/root/scatter2d" checkout -q --detach "$commit"

# ---- what the run needs mounted ----
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --make-private "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount --make-private "$root/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm" # Chromium's shared memory

inside() { env -i "${env_in[@]}" chroot "$root" /bin/bash -c "cd /root/scatter2d && $*"; }

before=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
step install inside "bash scripts/install-deps.sh" || failed install
after=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
say "$(printf '%-8s %s' install "$(mmss "$elapsed")")  scripts/install-deps.sh: $((after - before)) packages, node $(chroot "$root" node --version 2>/dev/null), $(chroot "$root" chromium --version 2>/dev/null | awk '{ print $1, $2 }')"

step build inside "make build wasm windows-build JOBS=$jobs" || failed build
say "$(printf '%-8s %s' build "$(mmss "$elapsed")")  make build wasm windows-build JOBS=$jobs"

rc=0
step tests inside "make test JOBS=$jobs" || rc=$?
summary=$(grep -h -E 'tests passed, [0-9]+ tests failed out of' "$logs/tests.log" |
  sed -E 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+)/\1 \2/' |
  awk '{ failed += $1; all += $2; n++ } END { if (n) printf "%d of %d passed (%d ctest runs)", all - failed, all, n }')
say "$(printf '%-8s %s' tests "$(mmss "$elapsed")")  make test: ${summary:-no ctest summary}"
[ "$rc" -eq 0 ] || failed tests
say "result: PASSED in $(mmss $(($(date +%s) - started))) in all"
