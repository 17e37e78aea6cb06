#!/bin/bash
# Times the release check's fetch (tools/release-check, the windows build,
# under Wine) against the release endpoint of a local nginx, with the
# responsiveness component active and switched off, and prints the median
# wall time per check beside the connect slice of the hook. Not run by CTest.
#
#     bash tools/bench-release-check.sh [checks, default 21]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"

checks="${1:-21}"
[ -f build/windows/CMakeCache.txt ] || cmake --preset windows >/dev/null
cmake --build build/windows -j2 --target release_check_bench >/dev/null

export BENCH_CHECKS="$checks" BENCH_PROGRAM="$KESTRANE_ROOT/build/windows/tools/release_check_bench.exe"
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1280x1024x24")
exec "${display[@]}" tools/with-nginx.sh bash -c '
  set -euo pipefail
  cmake/wine-run "$BENCH_PROGRAM" "http://127.0.0.1:$KESTRANE_NGINX_PORT/cgi-bin/kestrane.exe/getversion" "$BENCH_CHECKS"
'
