# Shared by the end-to-end tests (sourced): starts launcher.exe from an
# install folder under Wine, finds its main window and clicks its client
# points through X, and waits for what the screen and the files show.
# Needs $DISPLAY.
: "${DISPLAY:?needs an X display}"
wine_run="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../cmake/wine-run"

# Waits up to 10 seconds for a condition (a shell command) to hold; a line
# of a file (without its carriage return); a visible window of a title.
wait_until() {
  local what="$1" deadline=$((SECONDS + 10))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what"
    sleep 0.1
  done
}
has_line() { [ -f "$1" ] && tr -d '\r' <"$1" | grep -qxF "$2"; }
window_up() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
window_gone() { ! window_up "$1"; }
# The colour of a point of the client area, as the screen shows it.
pixel() {
  import -window root -crop "1x1+$((client_x + $1))+$((client_y + $2))" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'
}
# Client points of the main window: the tabs lie above the pages, which
# start at (4, 170); the centre of Shape7, red, on the "Controls" page; the
# key labels; the buttons below the pages.
configuration_tab=(40 156)
controls_tab=(135 156)
shape7_centre=(150 234)
cabinet_mode=(60 242)
reset_button=(148 484)
up_label=(150 234)
down_label=(150 393)
save_button=(392 643)
controls_shown() { [ "$(pixel "${shape7_centre[@]}")" = "#FF0000" ]; }
configuration_shown() { ! controls_shown; }

# Label9 ("Version Available: ...", its left, top, width and height) of the
# window at client_x, client_y, as a digest of its pixels.
label9=(548 554 228 16)
label9_pixels() {
  import -window root -crop "${label9[2]}x${label9[3]}+$((client_x + label9[0]))+$((client_y + label9[1]))" \
    -depth 8 txt:- | md5sum
}
# Waits until the automatic check at start-up has reached the endpoint and
# its answer is on the screen: the label, painted, no longer changes. Sets
# label9_answer.
wait_for_release_answer() {
  local deadline=$((SECONDS + 10))
  label9_answer=""
  until [ "$(release_requests)" -ge 1 ] && [ "$(pixel "${label9[0]}" "${label9[1]}")" != "#000000" ] &&
    [ "$(label9_pixels)" = "$label9_answer" ]; do
    [ $SECONDS -lt $deadline ] || fail "no release check at start-up"
    label9_answer=$(label9_pixels)
    sleep 0.2
  done
}
# How many release checks have reached the run's endpoint.
release_requests() { grep -c "GET /cgi-bin/kestrane.exe/getversion" "$KESTRANE_NGINX_ROOT/../access.log" || true; }

# Says what failed, and leaves the screen in $KESTRANE_FAILURE_SCREEN when set.
fail() {
  echo "FAILED: $*" >&2
  if [ -n "${KESTRANE_FAILURE_SCREEN:-}" ]; then
    mkdir -p "$(dirname "$KESTRANE_FAILURE_SCREEN")"
    import -window root "$KESTRANE_FAILURE_SCREEN" && echo "The screen is in $KESTRANE_FAILURE_SCREEN" >&2
  fi
  exit 1
}

# The desktop the test runs on (tools/with-desktop.sh): bare, openbox,
# fluxbox or wine-desktop; bare when the test is run on a display of the
# caller's.
desktop="${KESTRANE_DESKTOP:-bare}"
window_manager() { [ "$desktop" = openbox ] || [ "$desktop" = fluxbox ]; }

# Under a window manager Wine leaves the frames to it and lets it manage the
# windows, as on a player's desktop (the prefix is the run's own copy).
if window_manager; then
  "$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d Y /f >/dev/null 2>&1
  "$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1
fi

# start_launcher INSTALL_FOLDER: runs its launcher.exe, sets launcher_pid,
# waits for the main window and sets window, client_x and client_y.
launcher_pid=""
start_launcher() {
  if [ "$desktop" = wine-desktop ]; then
    (cd "$1" && exec "$wine_run" explorer /desktop=kestrane,1024x768 launcher.exe) &
  else
    (cd "$1" && exec "$wine_run" launcher.exe) &
  fi
  launcher_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "Kestrane Launcher" | head -1) ||
    fail "the main window did not appear"
  find_client
}

# Sets client_x and client_y, the main window's client origin on the screen.
# Wine draws a frame of equal borders left, right and below, the caption
# above; a window manager frames the client window from outside it.
find_client() {
  # xwininfo's absolute place (xdotool's adds the frame's offset again).
  local info
  info="$(xwininfo -id "$window")"
  X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  local border=$(((WIDTH - 872) / 2))
  client_x=$((X + border))
  client_y=$((Y + HEIGHT - 658 - border))
}

click() {
  xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1
}

# Waits up to 10 seconds until the window manager gives the keyboard to the
# program of a window: to the window itself, or to the program's entry (the
# application window, which the main window is transient for, and through it
# a dialog), which hands the keys on to the program's window in front.
# Without a window manager (bare, Wine's virtual desktop) Wine passes the keys
# to its active window whichever of its X windows has the X focus: nothing
# to wait for there.
program_entry() {
  local entry=$1 owner
  while owner=$(xprop -id "$entry" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*'); do entry=$((owner)); done
  echo "$entry"
}
has_keyboard() {
  local focus
  focus=$(xdotool getwindowfocus 2>/dev/null) && { [ "$focus" = "$1" ] || [ "$focus" = "$(program_entry "$1")" ]; }
}
wait_for_focus() {
  window_manager || return 0
  local deadline=$((SECONDS + 10))
  until has_keyboard "$1"; do
    [ $SECONDS -lt $deadline ] || fail "window $1 did not get the keyboard (it is with $(xdotool getwindowfocus))"
    sleep 0.1
  done
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Minimises the program from its main window ($window): the program
# minimises its application window, the taskbar entry titled "launcher"
# ($entry), and hides the main window. Without a window manager the click
# goes to the minimise box that Wine draws. Under one, the window manager's
# own minimise comes first and this waits for the program's: openbox
# minimises the entry with the main window and forgets a window that Wine
# hides (no WM_STATE left); fluxbox minimises the main window alone, so an
# entry shown minimised is the program's doing.
minimise() {
  # A window manager is told that the main window belongs to it.
  entry=$(xprop -id "$window" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || xdotool search --name '^launcher$' | head -1)
  if window_manager; then
    xdotool windowminimize "$window"
  else
    xdotool mousemove "$((X + WIDTH - 47))" "$((Y + 11))" click 1
  fi
  minimised() {
    ! viewable "$window" || return 1
    case "$desktop" in
      openbox) [[ "$(xprop -id "$window" WM_STATE)" != *"window state"* ]] ;;
      fluxbox) [[ "$(xprop -id "$entry" WM_STATE)" == *Iconic* ]] ;;
    esac
  }
  wait_until "the program did not minimise" minimised
}

# Closes the main window with Alt+F4 once it has the keyboard and checks that
# the launcher ends cleanly.
close_launcher() {
  wait_for_focus "$window"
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

# The test's own folder, removed at the end once the launcher (and the
# program in $other_pid, where a test starts one) is stopped.
temporary="$(mktemp -d)"
other_pid=""
cleanup() {
  stop_launcher
  if [ -n "$other_pid" ] && kill -0 "$other_pid" 2>/dev/null; then kill "$other_pid" 2>/dev/null || true; fi
  rm -rf "$temporary"
}
trap cleanup EXIT

# Lays out an install folder: media\ and launcher.exe ($launcher_exe), and
# the stand-in game when GAME_EXE is given. Sets $install, $settings and
# $report.
lay_out_install() {
  install="$1"
  mkdir -p "$install/media"
  cp "$launcher_exe" "$install/launcher.exe"
  if [ -n "${2:-}" ]; then cp "$2" "$install/kestrane.exe"; fi
  settings="$install/media/settings.ini"
  report="$install/kestrane-report.txt"
}
