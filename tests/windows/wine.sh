# shellcheck shell=bash
# Shared by the tests under wine (sourced): a wine prefix of the test's own or the shared one,
# made on first use (wineboot) and kept in the build folder; wine's own chatter off.
#   use_prefix FOLDER   WINEPREFIX=FOLDER, made there if it is not yet
#   win PROGRAM.exe ARGS...   runs a Windows program

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install .NET or Gecko

use_prefix() {
  export WINEPREFIX=$1
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Several tests may make the shared prefix at once: one makes it, the others wait.
    (
      flock 9
      if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1 || { echo "FAIL: wineboot could not make $WINEPREFIX" >&2; exit 1; }
        wineserver -w
      fi
    ) 9>"$WINEPREFIX.lock"
  fi
}

win() {
  wine "$@"
}
