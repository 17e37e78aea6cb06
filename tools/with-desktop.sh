#!/bin/bash
# with-desktop.sh DESKTOP COMMAND [ARGS...]
# Runs COMMAND on an X display of its own (a private Xvfb, xvfb-run -a), set
# up as a player's desktop of the kind DESKTOP names:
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
  --inside)
    shift
    ;;
  bare | openbox | fluxbox | wine-desktop)
    export KESTRANE_DESKTOP="$1"
    shift
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
    ;;
  *)
    echo "usage: with-desktop.sh bare|openbox|fluxbox|wine-desktop COMMAND [ARGS...]" >&2
    exit 2
    ;;
esac

case "$KESTRANE_DESKTOP" in
  openbox) window_manager=(openbox --sm-disable) ;;
  fluxbox) window_manager=(fluxbox) ;;
  *) exec "$@" ;;
esac

# The window manager announces itself on the root window
# (_NET_SUPPORTING_WM_CHECK) once it has taken over the screen and manages
# the windows mapped after it.
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
"${window_manager[@]}" </dev/null >/dev/null 2>&1 &
window_manager_pid=$!
stop_window_manager() {
  kill "$window_manager_pid" 2>/dev/null || true
  wait "$window_manager_pid" 2>/dev/null || true
}
trap stop_window_manager EXIT
deadline=$((SECONDS + 30))
until managing; do
  if [ $SECONDS -ge $deadline ] || ! kill -0 "$window_manager_pid" 2>/dev/null; then
    echo "with-desktop.sh: $KESTRANE_DESKTOP did not start managing the display" >&2
    exit 1
  fi
  sleep 0.1
done
status=0
"$@" || status=$?
exit $status
