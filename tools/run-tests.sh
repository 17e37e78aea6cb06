#!/bin/bash
# Checks the formatting, builds both targets and runs every test: the HTTP
# client's fuzz targets briefly, the host build natively, the Windows build
# under Wine inside one Xvfb display; then builds the release twice to check
# that launcher.exe is reproducible.
#
#     bash tools/run-tests.sh [fuzz seconds per target, default 20]
set -euo pipefail
KESTRANE_FUZZ=1
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"

echo "== formatting"
bash tools/check-format.sh

cmake --build --preset host
cmake --build --preset windows

export KESTRANE_WINEPREFIX="$KESTRANE_ROOT/build/wineprefix"
# A Wine server left from an earlier run may still be tied to a display that
# is gone: start with none, and leave none behind.
stop_wine() {
  WINEPREFIX="$KESTRANE_WINEPREFIX" wineserver -k 2>/dev/null || true
  WINEPREFIX="$KESTRANE_WINEPREFIX" wineserver -w 2>/dev/null || true
}
stop_wine
trap stop_wine EXIT

status=0
echo "== fuzzing the HTTP client"
bash tools/fuzz.sh "${1:-20}" || status=1
echo "== host tests"
ctest --preset host || status=1
echo "== Windows tests (Wine)"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows || status=1
echo "== reproducible release build"
bash tools/check-reproducible.sh || status=1
exit $status
