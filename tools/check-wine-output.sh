#!/bin/bash
# Shows whether a program run through cmake/wine-run lets go of its output
# when it ends, as CTest needs, while another Wine program keeps the prefix's
# server busy (as a parallel test does). Prints how long the reader of the
# output waited; fails when it waited for the other program. Stops the
# prefix's Wine server first: run it with no tests running.
#
#     bash tools/check-wine-output.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${KESTRANE_WINEPREFIX:-$root/build/wineprefix}" WINEDEBUG=-all
busy=20

wineserver -k 2>/dev/null || true
wineserver -w
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  start=$(date +%s)
  # The reader ends when every holder of the pipe has closed it.
  {
    "$1/cmake/wine-run" ping -n 4 127.0.0.1 &
    program=$!
    sleep 1
    wine ping -n "$2" 127.0.0.1 >/dev/null 2>&1 &
    wait "$program"
  } 2>&1 | cat >/dev/null
  waited=$(($(date +%s) - start))
  echo "the output was held for $waited s (the other program runs $2 s)"
  wineserver -w
  [ "$waited" -lt "$2" ]
' check "$root" "$busy"
