# shellcheck shell=bash
# Shared by the tests under wine (sourced): use_prefix FOLDER (a wine prefix, made on first use
# and kept in the build folder; scripts/wine-prefix.sh) and win PROGRAM.exe ARGS..., which
# runs a Windows program.
# shellcheck source=../../scripts/wine-prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefix.sh"

win() {
  wine "$@"
}
