#!/usr/bin/env bash
# Runs one test program of the Windows build under wine, all its cases in one process, in the
# prefix WINEPREFIX (made on first use): its exit status is the test's.
#   test_program.sh TEST_PROGRAM.exe [GTEST OPTIONS...]
set -euo pipefail
# shellcheck source=wine.sh
source "$(dirname "$0")/wine.sh"
use_prefix "${WINEPREFIX:?the wine prefix}"
win "$@"
