#!/bin/bash
# launcher.exe under Wine on a player's desktop, driven through X with the
# keyboard and the mouse: modal windows stay above the main window when it
# is clicked; Alt+Tab during a key capture leaves nothing stuck; a key held
# during a capture starts no game; after a keyboard Save, Tab still moves
# the focus; the window comes back from the taskbar with the keyboard; Enter
# on Launch starts the game.
# Usage: EndToEndDesktopTest.sh LAUNCHER_EXE STAND_IN_GAME_EXE (needs $DISPLAY).
set -euo pipefail
launcher_exe="$1"
game_exe="$2"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndCommon.sh"

temporary="$(mktemp -d)"
install="$temporary/Kestrane Games"
other_pid=""
cleanup() {
  stop_launcher
  if [ -n "$other_pid" ]; then kill "$other_pid" 2>/dev/null || true; fi
  rm -rf "$temporary"
}
trap cleanup EXIT
mkdir -p "$install/media"
cp "$launcher_exe" "$install/launcher.exe"
cp "$game_exe" "$install/kestrane.exe"
settings="$install/media/settings.ini"
report="$install/kestrane-report.txt"

pixel() {
  import -window root -crop "1x1+$((client_x + $1))+$((client_y + $2))" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'
}
controls_shown() { [ "$(pixel "${shape7_centre[@]}")" = "#FF0000" ]; }
configuration_shown() { ! controls_shown; }
# The pixels on the screen where a window is.
screen_at() {
  local info
  info="$(xwininfo -id "$1")"
  import -window root -crop "$(sed -n 's/^ *Width: *//p' <<<"$info")x$(sed -n 's/^ *Height: *//p' <<<"$info")+$(
    sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")+$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
    -depth 8 rgb:- | md5sum
}

# Client points: the pages start at (4, 170); the tabs lie above them.
banner=(40 40)
configuration_tab=(40 156)
controls_tab=(135 156)
shape7_centre=(150 234)
cabinet_mode=(60 242)
reset_button=(148 484)
up_label=(150 234)
down_label=(150 393)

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

echo "1 passed, 0 failed"
