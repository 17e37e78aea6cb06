#!/bin/bash
# launcher.exe under Wine with the keyboard alone, through X: Ctrl+Tab to the
# "Controls" page, Tab to the key diagram, and for each of the ten key labels
# in turn Enter, a key, then Right to the next; Tab to Launch and Enter. The
# settings file holds the ten keys.
# Usage: EndToEndKeyboardTest.sh LAUNCHER_EXE STAND_IN_GAME_EXE (needs $DISPLAY).
set -euo pipefail
launcher_exe="$1"
game_exe="$2"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndCommon.sh"

lay_out_install "$temporary/Kestrane Games" "$game_exe"

export KESTRANE_STANDIN_QUIET=1
start_launcher "$install"
wait_for_focus "$window"

# The labels in the order the arrows walk them, each given the next letter.
settings_keys=(KEYUP KEYDOWN KEYREVERSE KEY1P KEYHYPER KEYSMART KEYTHRUST KEYFIRE KEYPAUSE KEYCREDIT)
letters=(a b c d e f g h i j)
xdotool key ctrl+Tab Tab
for i in "${!letters[@]}"; do
  [ "$i" -eq 0 ] || xdotool key Right
  xdotool key Return
  wait_until "the key capture dialog did not open for ${settings_keys[$i]}" window_up "^PickWinF$"
  wait_for_focus "$(xdotool search --onlyvisible --name "^PickWinF$" | head -1)"
  xdotool key "${letters[$i]}"
  wait_until "the key capture dialog did not close" window_gone "^PickWinF$"
  wait_for_focus "$window"
done

# Mapping leaves Save disabled: Tab goes on to Launch, which saves.
xdotool key Tab Return
wait_until "Launch did not save the settings" has_line "$settings" "KEYCREDIT=74"
# The game then starts and writes its report; the folder goes only after it.
wait_until "Launch did not start the game" has_line "$report" "KEYCREDIT=74"
for i in "${!letters[@]}"; do
  has_line "$settings" "${settings_keys[$i]}=$((65 + i))" || fail "${settings_keys[$i]} was not mapped to $((65 + i))"
done

close_launcher
echo "1 passed, 0 failed"
