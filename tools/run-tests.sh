#!/bin/bash
# Builds both targets and runs every test: the host build natively, the
# Windows build under Wine inside one Xvfb display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"

cmake --build --preset host
cmake --build --preset windows

export KESTRANE_WINEPREFIX="$KESTRANE_ROOT/build/wineprefix"
stop_wine() { WINEPREFIX="$KESTRANE_WINEPREFIX" wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

status=0
echo "== host tests"
ctest --preset host || status=1
echo "== Windows tests (Wine)"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows || status=1
exit $status
