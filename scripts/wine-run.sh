#!/usr/bin/env bash
# Runs a Windows program under wine in the prefix FOLDER (made there on first use): the
# Windows build runs its own programs so while building (the icon, the installer's Start-menu
# entries), as the ARM build runs its programs under qemu.
#   scripts/wine-run.sh FOLDER PROGRAM.exe [ARGS...]
set -euo pipefail
# shellcheck source=wine-prefix.sh
source "$(dirname "$0")/wine-prefix.sh"
use_prefix "$1"
shift
exec wine "$@"
