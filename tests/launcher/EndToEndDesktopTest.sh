#!/bin/bash
# launcher.exe under Wine on a player's desktop, driven through X with the
# keyboard and the mouse: modal windows stay above the main window when it
# is clicked; a key held during a capture starts no game; after a keyboard
# Save, Shift+Tab still moves the focus; Alt+Tab (under a window manager)
# during a key capture leaves nothing stuck; Enter on Launch starts the game.
# Usage: EndToEndDesktopTest.sh LAUNCHER_EXE STAND_IN_GAME_EXE (needs $DISPLAY).
set -euo pipefail
launcher_exe="$1"
game_exe="$2"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndCommon.sh"

lay_out_install "$temporary/Kestrane Games" "$game_exe"

# The pixels on the screen where a window is.
screen_at() {
  local info
  info="$(xwininfo -id "$1")"
  import -window root -crop "$(sed -n 's/^ *Width: *//p' <<<"$info")x$(sed -n 's/^ *Height: *//p' <<<"$info")+$(
    sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")+$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
    -depth 8 rgb:- | md5sum
}

# Client points besides the shared ones: the banner, and the 1P label.
banner=(40 40)
p1_label=(369 299)

# stays_on_top TITLE KEY ACTION...: ACTION opens a modal window titled TITLE
# (a name the application's own window may share: it is the one that was not
# there before), which stays above the main window and keeps the keyboard
# when the player clicks the main window; KEY closes it.
titled() { { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | sort; }
stays_on_top() {
  local title="$1" key="$2" before_windows dialog="" before
  shift 2
  before_windows="$(titled "$title")"
  "$@"
  new_window() {
    dialog=$(comm -13 <(echo "$before_windows") <(titled "$title") | head -1)
    [ -n "$dialog" ]
  }
  wait_until "no window \"$title\"" new_window
  wait_for_focus "$dialog"
  before="$(screen_at "$dialog")"
  click "${banner[@]}"
  # The click has been handled once the focus has settled where it goes.
  wait_for_focus "$dialog"
  [ "$(screen_at "$dialog")" = "$before" ] || fail "\"$title\" is not on top after a click on the main window"
  xdotool key "$key"
  dialog_gone() { ! xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable; }
  wait_until "\"$title\" did not close" dialog_gone
  wait_for_focus "$window"
}

export KESTRANE_STANDIN_QUIET=1
start_launcher "$install"
wait_for_focus "$window"

# The reset's warning (No), and the error box of a failed Save: the
# settings file cannot be written where a folder has its name.
stays_on_top "^Warning$" n click "${reset_button[@]}"
mkdir "$settings"
click "${cabinet_mode[@]}"
xdotool key Tab Tab Tab Tab Tab Tab Tab
stays_on_top "^launcher$" Return xdotool key space
rmdir "$settings"

# The key capture dialog: it takes the key that closes it.
click "${controls_tab[@]}"
wait_until "the Controls page did not show" controls_shown
stays_on_top "^PickWinF$" q click "${up_label[@]}"

# A key held through a capture: its key-down is the key, and its repeats
# and release reach nothing else. Launch (the focus is there: before the
# tabs come the buttons) neither saves nor starts the game.
wait_for_focus "$window"
xdotool key shift+Tab
click "${p1_label[@]}"
wait_until "the key capture dialog did not open" window_up "^PickWinF$"
xdotool keydown space
wait_until "the key capture dialog did not close" window_gone "^PickWinF$"
# Held for a second, as a player's finger would, so the keyboard repeats it.
sleep 1
xdotool keyup space
# Input is handled in order: once this click has shown the page, the
# release has been handled too.
click "${configuration_tab[@]}"
wait_until "the Configuration page did not show" configuration_shown
[ ! -e "$settings" ] && [ ! -e "$report" ] || fail "the key held during the capture pressed Launch"

# Save from the keyboard disables Save; the focus moves on, so Shift+Tab
# reaches Check Release, and Space on it asks the release endpoint again.
click "${cabinet_mode[@]}"
xdotool key Tab Tab Tab Tab Tab Tab Tab space
saved() { has_line "$settings" CABMODE=0 && has_line "$settings" KEYUP=81 && has_line "$settings" KEY1P=32; }
wait_until "Save from the keyboard did not write the settings (CABMODE=0, KEYUP=81, KEY1P=32)" saved
requests=$(release_requests)
xdotool key shift+Tab space
more_requests() { [ "$(release_requests)" -gt "$requests" ]; }
wait_until "Shift+Tab and Space after a keyboard Save did not check the release" more_requests

if [ "$desktop" = openbox ]; then
  # Alt+Tab, the window manager's task switcher, away during a capture and
  # back. Whether Alt's key-down reaches the dialog before the window
  # manager takes the keyboard is a race; either way nothing is stuck. If it
  # did, Alt (18) is the key and the main window has the keyboard again;
  # if not, the Alt held on the way back shows up as a key already down,
  # which the capture does not take: it still has the keyboard, and maps Z.
  xmessage -name "Other program" "Another program" &
  other_pid=$!
  wait_until "the other program's window did not appear" window_up "^Other program$"
  other=$(xdotool search --onlyvisible --name "^Other program$" | head -1)
  click "${controls_tab[@]}"
  wait_until "the Controls page did not show" controls_shown
  click "${down_label[@]}"
  wait_until "the key capture dialog did not open" window_up "^PickWinF$"
  capture=$(xdotool search --onlyvisible --name "^PickWinF$" | head -1)
  xdotool key alt+Tab
  wait_for_focus "$other"
  xdotool key alt+Tab
  back() { has_keyboard "$capture" || has_keyboard "$window"; }
  wait_until "Alt+Tab did not come back to the launcher" back
  # (Had the capture taken Alt, it closed on the way away.)
  down_key=18
  if window_up "^PickWinF$"; then
    xdotool key z
    down_key=90
  fi
  wait_until "the key capture dialog did not close" window_gone "^PickWinF$"
fi

# Enter on the focused Launch (before the tabs) saves and starts the game.
click "${configuration_tab[@]}"
xdotool key shift+Tab Return
wait_until "Enter on Launch did not start the game" has_line "$report" "KEYUP=81"
[ "$desktop" != openbox ] || has_line "$report" "KEYDOWN=$down_key" ||
  fail "the game was started with $(tr -d '\r' <"$report" | grep KEYDOWN=), not KEYDOWN=$down_key"

close_launcher
echo "1 passed, 0 failed"
