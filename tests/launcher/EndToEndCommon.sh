# Shared by the end-to-end tests (sourced): starts launcher.exe from an
# install folder under Wine, finds its main window and clicks its client
# points through X. Needs $DISPLAY.
: "${DISPLAY:?needs an X display}"
wine_run="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../cmake/wine-run"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# start_launcher INSTALL_FOLDER: runs its launcher.exe, sets launcher_pid,
# waits for the main window and sets window, client_x and client_y.
launcher_pid=""
start_launcher() {
  (cd "$1" && exec "$wine_run" launcher.exe) &
  launcher_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "Kestrane Launcher" | head -1) ||
    fail "the main window did not appear"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Wine draws the frame: equal borders left, right and below, the caption above.
  local border=$(((WIDTH - 872) / 2))
  client_x=$((X + border))
  client_y=$((Y + HEIGHT - 658 - border))
}

click() {
  xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1
}

# Closes the main window with Alt+F4 and checks that the launcher ends cleanly.
close_launcher() {
  xdotool key alt+F4
  local deadline=$((SECONDS + 30))
  while kill -0 "$launcher_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the launcher did not end after Alt+F4"
    sleep 0.1
  done
  wait "$launcher_pid" || fail "the launcher ended with exit code $?"
  launcher_pid=""
}

stop_launcher() {
  if [ -n "$launcher_pid" ] && kill -0 "$launcher_pid" 2>/dev/null; then kill "$launcher_pid" 2>/dev/null || true; fi
}
