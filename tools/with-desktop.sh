#!/bin/bash
# with-desktop.sh DESKTOP COMMAND [ARGS...]
# Runs COMMAND on an X display of its own (a private Xvfb), set up as a
# player's desktop of the kind DESKTOP names:
#   bare          no window manager: Wine draws the windows' frames itself
#   openbox       the openbox window manager, already managing windows when
#                 COMMAND starts; it frames and stacks Wine's windows
#   fluxbox       the same with fluxbox, whose taskbar lists the program
#   wine-desktop  no window manager; the program runs in Wine's virtual
#                 desktop (wine explorer /desktop=...), one X window
# COMMAND sees KESTRANE_DESKTOP=DESKTOP (tests/launcher/EndToEndCommon.sh
# starts the launcher to suit it) and its own DISPLAY, so its pointer, focus
# and stacking are its alone.
set -euo pipefail

case "${1:-}" in
  bare | openbox | fluxbox | wine-desktop)
    export KESTRANE_DESKTOP="$1"
    shift
    ;;
  *)
    echo "usage: with-desktop.sh bare|openbox|fluxbox|wine-desktop COMMAND [ARGS...]" >&2
    exit 2
    ;;
esac

# The servers started here, stopped in reverse order when the script ends;
# the file Xvfb writes its display number to.
started=()
number="$(mktemp)"
stop_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
    wait "${started[i]}" 2>/dev/null || true
  done
  rm -f "$number"
}
trap stop_started EXIT

# start_server WHAT READY COMMAND...: starts COMMAND in the background and
# waits up to 30 seconds until READY (a command) holds.
start_server() {
  local what=$1 ready=$2 deadline=$((SECONDS + 30))
  shift 2
  "$@" </dev/null >/dev/null 2>&1 &
  started+=($!)
  until "$ready"; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "${started[-1]}" 2>/dev/null; then
      echo "with-desktop.sh: $what did not start" >&2
      exit 1
    fi
    sleep 0.05
  done
}

# Xvfb takes a free display number itself (-displayfd) and writes it once it
# accepts clients: two runs started at the same moment cannot both pick one,
# as they can with xvfb-run -a.
display_ready() { [ -s "$number" ]; }
start_server Xvfb display_ready Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number"
export DISPLAY=":$(cat "$number")"

# A window manager announces itself on the root window
# (_NET_SUPPORTING_WM_CHECK) once it has taken over the screen and manages
# the windows mapped after it.
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
case "$KESTRANE_DESKTOP" in
  openbox) start_server openbox managing openbox --sm-disable ;;
  fluxbox) start_server fluxbox managing fluxbox ;;
esac

status=0
"$@" || status=$?
exit $status
