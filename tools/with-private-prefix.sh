#!/bin/bash
# with-private-prefix.sh COMMAND [ARGS...]
# Runs COMMAND with a Wine prefix of its own (KESTRANE_WINEPREFIX): a copy of
# the project's, whose Wine server is ended and which is removed afterwards.
# What COMMAND's programs change in Wine's shared state (the screen size that
# a virtual desktop sets, the network namespace of the server's sockets) then
# stays out of every other test's prefix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

base="${KESTRANE_WINEPREFIX:-$here/../build/wineprefix}"
# The project's prefix must be ready before it is copied.
KESTRANE_WINEPREFIX="$base" "$here/../cmake/wine-run"
work="$(mktemp -d "${TMPDIR:-/tmp}/kestrane-prefix.XXXXXX")"
export KESTRANE_WINEPREFIX="$work/wineprefix"
cleanup() {
  WINEPREFIX="$KESTRANE_WINEPREFIX" wineserver -k 2>/dev/null || true
  WINEPREFIX="$KESTRANE_WINEPREFIX" wineserver -w 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Links to the prefix's programs and libraries, which Wine only reads; copies
# of the rest, such as the registry and .ini files, which it may rewrite in
# place.
cp -al "$base" "$KESTRANE_WINEPREFIX"
(cd "$base" && find . -type f ! -name '*.dll' ! -name '*.exe' ! -name '*.nls' -print0) |
  (cd "$base" && xargs -0 cp --parents --remove-destination -p -t "$KESTRANE_WINEPREFIX")

status=0
"$@" || status=$?
exit $status
