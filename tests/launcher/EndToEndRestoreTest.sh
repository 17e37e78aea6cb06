#!/bin/bash
# Minimise and restore, through X: the main window's minimise takes the
# program to its taskbar entry, and brought back from there (or, under
# openbox, with Alt+Tab) the window takes the keys at once, with no click.
# Under a window manager the taskbar's request is the one a panel sends
# (_NET_ACTIVE_WINDOW); without one, Wine draws the minimised program as a
# small title bar, and its restore box brings it back.
# Usage: EndToEndRestoreTest.sh LAUNCHER_EXE (needs $DISPLAY).
set -euo pipefail
launcher_exe="$1"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndCommon.sh"

lay_out_install "$temporary/Kestrane Games"
start_launcher "$install"
wait_for_release_answer

# restored WHAT PAGE_SHOWN: the window is back, and Ctrl+Tab, with no click,
# turns the page.
restored() {
  wait_until "the main window did not come back $1" viewable "$window"
  wait_for_focus "$window"
  xdotool key ctrl+Tab
  wait_until "Ctrl+Tab did nothing after a restore $1" "$2"
}

minimise
if window_manager; then
  xdotool windowactivate "$entry"
else
  entry_info="$(xwininfo -id "$entry")"
  entry_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$entry_info")
  entry_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$entry_info")
  entry_width=$(sed -n 's/^ *Width: *//p' <<<"$entry_info")
  xdotool mousemove "$((entry_x + entry_width - 48))" "$((entry_y + 12))" click 1  # its restore box
fi
restored "from the taskbar" controls_shown

# openbox's Alt+Tab lists minimised windows too (fluxbox's does not).
if [ "$desktop" = openbox ]; then
  minimise
  xdotool key alt+Tab
  restored "with Alt+Tab" configuration_shown
fi

close_launcher
echo "1 passed, 0 failed"
