#!/usr/bin/env bash
# Runs a Windows program under wine in the prefix FOLDER (made there on first use), its
# standard output written to OUT:
#   scripts/wine-run.sh FOLDER OUT PROGRAM.exe [ARGS...]
set -euo pipefail
# shellcheck source=wine-prefix.sh
source "$(dirname "$0")/wine-prefix.sh"
use_prefix "$1"
out=$2
shift 2
wine "$@" >"$out"
