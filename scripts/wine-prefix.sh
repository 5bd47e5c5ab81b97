# shellcheck shell=bash
# Sourced by what runs Windows programs here under wine (the Windows packaging, the tests
# under wine): wine's own chatter off, no offer to install .NET or Gecko, and
#   use_prefix FOLDER   WINEPREFIX=FOLDER, made there (wineboot) if it is not yet; several
#                       users of one prefix may ask at once: one makes it, the others wait.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

use_prefix() {
  export WINEPREFIX=$1
  [ -f "$WINEPREFIX/system.reg" ] || make_prefix || return 1
  # The prefix's server up before the programs, which may start many at once; it ends ten
  # seconds after the last of them.
  wineserver -p10 2>/dev/null || true
}

make_prefix() {
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 || { echo "wineboot could not make the wine prefix $WINEPREFIX" >&2; exit 1; }
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.lock"
}
