#!/bin/bash
# small-screen-shot.sh LAUNCHER_EXE PICTURE (needs $DISPLAY: a small screen)
# Starts launcher.exe in a fresh install folder in Wine's desktop as large as
# the screen, waits until its window shows, and saves the whole screen.
set -euo pipefail
launcher_exe="$(realpath "$1")"
picture="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../tests/launcher/EndToEndCommon.sh"
install="$(mktemp -d)"
trap 'stop_launcher; rm -rf "$install"' EXIT
mkdir -p "$install/media"
cp "$launcher_exe" "$install/launcher.exe"
size="$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p')"
(cd "$install" && exec "$wine_run" explorer "/desktop=kestrane,$size" launcher.exe) &
launcher_pid=$!
timeout 60 xdotool search --sync --onlyvisible --name "Kestrane Launcher" >/dev/null || fail "no window"
# The automatic release check has answered once "174" shows: give it time.
sleep 3
import -window root "$picture"
