# shellcheck shell=bash
# Shared by the tests under wine (sourced): use_prefix FOLDER (a wine prefix, made on first use
# and kept in the build folder; scripts/wine-prefix.sh) and win PROGRAM.exe ARGS..., which
# runs a Windows program.
# shellcheck source=../../scripts/wine-prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefix.sh"

win() {
  wine "$@"
}

# A command that ends a test under `set -e` says which, and where: wine has ended a program with
# a failure and not a word (under a heavy load, rarely), and a test that stopped there said
# nothing of why.
if [[ $- == *e* ]]; then
  set -E
  trap 'wine_failed=$?; echo "FAIL: $(basename "$0") line $LINENO: '"'"'$BASH_COMMAND'"'"' ended with status $wine_failed" >&2' ERR
fi
