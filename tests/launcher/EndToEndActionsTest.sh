#!/bin/bash
# launcher.exe under Wine in an install folder whose name has a blank, driven
# through X as a player would: changes an option, maps two keys, saves,
# launches the stand-in game and resets the high scores, checking the files
# on disk after each step.
# Usage: EndToEndActionsTest.sh LAUNCHER_EXE STAND_IN_GAME_EXE (needs $DISPLAY).
set -euo pipefail
launcher_exe="$1"
game_exe="$2"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndCommon.sh"

lay_out_install "$temporary/Kestrane Games" "$game_exe"

export KESTRANE_STANDIN_QUIET=1
start_launcher "$install"

# Client points besides the shared ones: Launch.
launch_button=(480 643)

[ ! -f "$settings" ] || fail "showing the window wrote the settings"

# An option and a key, then Save.
click "${cabinet_mode[@]}"
click "${controls_tab[@]}"
click "${up_label[@]}"
wait_until "the key capture dialog did not open" window_up "^PickWinF$"
xdotool key Tab
xdotool key Control_R
wait_until "the key capture dialog did not close" window_gone "^PickWinF$"
click "${save_button[@]}"
# Save writes the keys, then the options, each rewriting the file: done
# once both are there.
saved() { has_line "$settings" "KEYUP=17" && has_line "$settings" "CABMODE=1"; }
wait_until "Save did not write the key and the option (KEYUP=17, CABMODE=1)" saved

# Another key, then Launch: the game reads what was saved.
click "${down_label[@]}"
wait_until "the key capture dialog did not open" window_up "^PickWinF$"
xdotool key a
wait_until "the key capture dialog did not close" window_gone "^PickWinF$"
click "${launch_button[@]}"
wait_until "the game did not start" has_line "$report" "KEYDOWN=65"
has_line "$report" "CABMODE=1" || fail "the game did not see the option"
has_line "$report" "command line: \"Z:${install//\//\\}\\kestrane.exe\"" || fail "the game was started as $(grep command "$report")"

# Reset: the warning, Y, then the information box, titled like the
# application's own hidden window: it is the window of that name that was
# not there before.
echo scores >"$install/media/localscores.dat"
titled_launcher() { xdotool search --onlyvisible --name "^launcher$" 2>/dev/null | sort; }
before="$(titled_launcher)"
info_box=""
info_box_up() {
  info_box=$(comm -13 <(echo "$before") <(titled_launcher) | head -1)
  [ -n "$info_box" ]
}
info_box_gone() { ! xwininfo -id "$info_box" 2>/dev/null | grep -q IsViewable; }
click "${configuration_tab[@]}"
click "${reset_button[@]}"
wait_until "no warning" window_up "^Warning$"
xdotool key y
wait_until "the scores were not deleted" test ! -f "$install/media/localscores.dat"
wait_until "no information box" info_box_up
xdotool key Return
wait_until "the information box stayed" info_box_gone

close_launcher
echo "1 passed, 0 failed"
