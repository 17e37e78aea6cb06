#!/bin/bash
# Builds launcher.exe, lays out a demo install folder and starts the launcher
# there under Wine: on $DISPLAY when there is one (it runs until closed),
# otherwise on a private Xvfb (xvfb-run -a) just long enough to take a
# screenshot. When the build's release endpoint is on this machine
# (127.0.0.1:port, as the windows preset sets it), a private nginx answers it
# meanwhile, in a network namespace of the demo's own
# (tools/with-release-endpoint.sh, as root).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: running the launcher on a private Xvfb."
  KESTRANE_DEMO_CLOSE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$KESTRANE_ROOT/tools/run-demo.sh"
fi

cmake --build --preset windows --target launcher kestrane fetch >/dev/null

release_host="$(sed -n 's/^KESTRANE_RELEASE_HOST:STRING=//p' build/windows/CMakeCache.txt)"
if [ -z "${KESTRANE_DEMO_ENDPOINT:-}" ] && [[ "$release_host" == 127.0.0.1:* ]]; then
  echo "Serving the release endpoint on http://$release_host/cgi-bin/kestrane.exe/getversion"
  KESTRANE_DEMO_ENDPOINT=1 exec "$KESTRANE_ROOT/tools/with-release-endpoint.sh" "${release_host#127.0.0.1:}" \
    "$KESTRANE_ROOT/build/windows/tools/fetch.exe" bash "$KESTRANE_ROOT/tools/run-demo.sh"
fi

demo="$KESTRANE_ROOT/build/demo"
mkdir -p "$demo/media"
# What a player gets: the program without its debugging information.
i686-w64-mingw32-strip -o "$demo/launcher.exe" build/windows/launcher/launcher.exe
# A stand-in for the game, so Launch has something to start.
cp build/windows/tools/kestrane.exe "$demo/"
screenshot="$demo/screenshot.png"

run_launcher() {
  cd "$demo"
  "$KESTRANE_ROOT/cmake/wine-run" launcher.exe &
  local launcher=$!
  if xdotool search --sync --onlyvisible --name "Kestrane Launcher" >/dev/null 2>&1; then
    sleep 1  # let the first paint finish
    import -window root "$screenshot"
    echo "Screenshot of the launcher: $screenshot"
  fi
  if [ "${1:-}" = "close" ]; then
    # Closes the window as the close box would (WM_CLOSE).
    "$KESTRANE_ROOT/cmake/wine-run" taskkill /im launcher.exe >/dev/null 2>&1 || kill "$launcher"
  fi
  wait "$launcher" || true
}

if [ -n "${KESTRANE_DEMO_CLOSE:-}" ]; then
  echo "Running the launcher in $demo."
  # The Wine server would stay tied to this display after it is gone.
  trap 'WINEPREFIX="${KESTRANE_WINEPREFIX:-$KESTRANE_ROOT/build/wineprefix}" wineserver -k 2>/dev/null || true' EXIT
  run_launcher close
else
  echo "Starting the launcher in $demo (close its window to end)."
  run_launcher
fi
