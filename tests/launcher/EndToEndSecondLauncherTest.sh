#!/bin/bash
# Two launchers at once, through X. A launcher started from the folder of a
# running one opens no window: it brings the running one's window to the front
# and ends, so nothing overwrites what the first one saves. A launcher in
# another folder opens a window of its own.
# Usage: EndToEndSecondLauncherTest.sh LAUNCHER_EXE (needs $DISPLAY).
set -euo pipefail
launcher_exe="$1"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndCommon.sh"

other="$temporary/Other Games"
lay_out_install "$other"
first="$temporary/Kestrane Games"
lay_out_install "$first"

launcher_windows() { xdotool search --onlyvisible --name "Kestrane Launcher" 2>/dev/null | sort; }
two_windows() { [ "$(launcher_windows | wc -l)" -eq 2 ]; }

# Client points besides the shared ones: the banner.
banner=(436 70)

start_launcher "$first"
first_window=$window
first_pid=$launcher_pid
wait_for_release_answer
click "${cabinet_mode[@]}"
# On its Controls page the first one no longer shows the release label, where
# the other one's answer is awaited below.
click "${controls_tab[@]}"

# The launcher of another folder opens its window, over the first one's.
if [ "$desktop" = wine-desktop ]; then
  (cd "$other" && exec "$wine_run" explorer /desktop=kestrane,1024x768 launcher.exe) &
else
  (cd "$other" && exec "$wine_run" launcher.exe) &
fi
other_pid=$!
wait_until "the launcher of another folder opened no window" two_windows
other_window=$(launcher_windows | grep -vx "$first_window")
wait_for_focus "$other_window"
# Its start ends once its release check has shown its answer. Until then it
# may still take the front back from a window brought forward: Wine activates
# it only when it gets to its own events, late while a check runs.
other_answered() { [ "$(label9_pixels)" = "$label9_answer" ]; }
window=$other_window find_client
wait_until "the launcher of another folder did not show its release check" other_answered
window=$first_window find_client

# Under a window manager the player can minimise the first one: the second
# launcher brings it back.
window_manager && minimise

# A second launcher for the first folder ends by itself. (In Wine's desktop
# it starts inside the desktop, as a player's would, and explorer returns
# once it has started it.)
if [ "$desktop" = wine-desktop ]; then
  (cd "$first" && "$wine_run" explorer /desktop=kestrane,1024x768 launcher.exe) || fail "explorer failed"
else
  (cd "$first" && timeout 60 "$wine_run" launcher.exe) || fail "the second launcher ended with status $?"
fi

# Closes the window in front with Alt+F4, after a click on its banner that
# gives it the keyboard wherever the window manager left it.
close_window() {
  click "${banner[@]}"
  wait_for_focus "$1"
  xdotool key alt+F4
  wait_until "window $1 did not close after Alt+F4" eval "! viewable $1"
}

# The first one is in front: its Save takes the click at the place where both
# windows lie. (X, and openbox's focus stealing prevention, give the keyboard
# only to a window that had the player's input since the other one took it:
# the window comes to the front without it, and the click gives it.)
# (The other one's Save, disabled, takes no click.)
saved_by_click() {
  click "${save_button[@]}"
  has_line "$settings" "CABMODE=1"
}
wait_until "the first launcher did not come to the front" saved_by_click
[ "$(launcher_windows | wc -l)" -le 2 ] || fail "the second launcher opened a window"
# On a bare display X leaves the keyboard with the window that had it, the
# other launcher's, whatever is clicked, and nothing there tells when Wine
# has moved the activation: the closing is checked where a window manager or
# Wine's desktop hands the keyboard on.
if [ "$desktop" = bare ]; then
  has_line "$settings" "CABMODE=1" || fail "the first launcher's change was lost"
  echo "1 passed, 0 failed"
  exit 0
fi
close_window "$first_window"
viewable "$other_window" || fail "the launcher of another folder closed"
# In Wine's desktop the desktop's process, started with the first launcher,
# stays while a window is in it.
if [ "$desktop" != wine-desktop ]; then
  wait_until "the first launcher did not end" eval "! kill -0 $first_pid 2>/dev/null"
fi
has_line "$settings" "CABMODE=1" || fail "the first launcher's change was lost"
echo "1 passed, 0 failed"
