#!/usr/bin/env bash
# Makes the wine prefix the tests under wine share, if it is not there yet.
#   make_prefix.sh FOLDER
set -euo pipefail
# shellcheck source=wine.sh
source "$(dirname "$0")/wine.sh"
use_prefix "$1"
echo "wine prefix $1 ready"
