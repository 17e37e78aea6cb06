#!/bin/bash
# launcher.exe under Wine, driven through X as a player would drive it:
# clicks Check Release, clicks the tabs, rests the pointer on a key label until its hint shows,
# closes the window with Alt+F4. Saves a screenshot of each page.
# Usage: EndToEndTest.sh LAUNCHER_EXE SCREENSHOT_FOLDER (needs $DISPLAY).
set -euo pipefail
launcher_exe="$1"
shots="$2"
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndCommon.sh"

lay_out_install "$temporary/Kestrane Games"
mkdir -p "$shots"

start_launcher "$install"

# Waits until a point shows a colour (or not), for at most 10 seconds.
wait_for_pixel() {
  local x=$1 y=$2 want=$3 deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    local now
    now=$(pixel "$x" "$y")
    if [ "${4:-is}" = "is" ] && [ "$now" = "$want" ]; then return 0; fi
    if [ "${4:-is}" = "not" ] && [ "$now" != "$want" ]; then return 0; fi
    sleep 0.1
  done
  import -window root "$shots/failure.png"
  fail "pixel ($x, $y) is $(pixel "$x" "$y"), wanted ${4:-is} $want (screen in $shots/failure.png)"
}

# Client points besides the shared ones: FireLBL; Check Release.
fire_label=(722 326)
check_release=(356 563)

wait_for_pixel "${shape7_centre[@]}" "#FF0000" not
import -window "$window" "$shots/configuration.png"

# Check Release: one more request reaches the endpoint, and Label9 then looks
# as it did after the automatic check at start-up ("Version Available: 174").
wait_for_release_answer
requests_before=$(release_requests)
click "${check_release[@]}"
deadline=$((SECONDS + 10))
until [ "$(release_requests)" -gt "$requests_before" ] && [ "$(label9_pixels)" = "$label9_answer" ]; do
  if [ $SECONDS -ge $deadline ]; then
    import -window root "$shots/failure.png"
    fail "Check Release made $(($(release_requests) - requests_before)) requests; Label9 as at start-up: \
$([ "$(label9_pixels)" = "$label9_answer" ] && echo yes || echo no) (screen in $shots/failure.png)"
  fi
  sleep 0.1
done
import -window "$window" "$shots/release-check.png"

click "${controls_tab[@]}"
wait_for_pixel "${shape7_centre[@]}" "#FF0000"
import -window "$window" "$shots/controls.png"

xdotool mousemove "$((client_x + fire_label[0]))" "$((client_y + fire_label[1]))"
timeout 10 xdotool search --sync --onlyvisible --name "^Fire button$" >/dev/null ||
  fail "no hint over FireLBL"
import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 40))+$((X - 20))+$((Y - 20))" "$shots/hint.png"

click "${configuration_tab[@]}"
wait_for_pixel "${shape7_centre[@]}" "#FF0000" not

close_launcher
echo "1 passed, 0 failed"
