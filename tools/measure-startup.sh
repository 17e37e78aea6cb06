#!/bin/bash
# Measures how long launcher.exe takes under Wine until its main window is
# on the screen, beside a minimal program that opens one empty window, over
# several runs each (alternating), and prints the medians and their ratio,
# and the peak memory of each program by the time its window is mapped.
# Usage: tools/measure-startup.sh [RUNS]   (default 15)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"
# Without a display, a private Xvfb on a display number that is free.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$KESTRANE_ROOT/tools/measure-startup.sh" "$@"
fi
runs="${1:-15}"

cmake --build --preset windows --target launcher minimal_window >/dev/null
launcher="$KESTRANE_ROOT/build/windows/launcher/launcher.exe"
minimal="$KESTRANE_ROOT/build/windows/tools/minimal_window.exe"
install="$(mktemp -d)"
mkdir -p "$install/media"
# Start-up without the automatic release check: no endpoint answers here,
# and the network is not part of what is measured.
printf '[config]\r\nAUTOVERSIONCHECK=0\r\n' >"$install/media/settings.ini"
cp "$launcher" "$minimal" "$install/"

export KESTRANE_WINEPREFIX="$KESTRANE_ROOT/build/wineprefix"
# The wineserver (and Wine's desktop process) started here belong to this
# display: end them with it.
cleanup() {
  WINEPREFIX="$KESTRANE_WINEPREFIX" wineserver -k 2>/dev/null || true
  WINEPREFIX="$KESTRANE_WINEPREFIX" wineserver -w 2>/dev/null || true
  rm -rf "$install"
}
trap cleanup EXIT
# A running wineserver is part of every start but the very first.
WINEPREFIX="$KESTRANE_WINEPREFIX" WINEDEBUG=-all wineserver -p 2>/dev/null || true

# Milliseconds from starting the program until a visible window with the
# caption is mapped, and the peak memory (KiB) of the window's process by
# then; then ends the program (the Wine process is the program's own) and
# waits until its window is gone, so that no run sees an earlier one's.
time_to_window() {
  local program=$1 caption=$2
  local start end window pid peak
  start=$(date +%s%N)
  (cd "$install" && exec "$KESTRANE_ROOT/cmake/wine-run" "$program") >/dev/null 2>&1 &
  pid=$!
  local deadline=$((SECONDS + 60))
  until window=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -1) && [ -n "$window" ]; do
    [ $SECONDS -lt $deadline ] || { echo "no window from $program" >&2; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$(xdotool getwindowpid "$window" 2>/dev/null)/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  while [ -n "$(xdotool search --onlyvisible --name "$caption" 2>/dev/null)" ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.005
  done
  echo "$(((end - start) / 1000000)) ${peak:-0}"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

launcher_times=()
minimal_times=()
launcher_peaks=()
minimal_peaks=()
time_to_window minimal_window.exe "Minimal Window" >/dev/null  # warms the caches
for _ in $(seq "$runs"); do
  run=$(time_to_window minimal_window.exe "Minimal Window")
  minimal_times+=("${run% *}")
  minimal_peaks+=("${run#* }")
  run=$(time_to_window launcher.exe "Kestrane Launcher")
  launcher_times+=("${run% *}")
  launcher_peaks+=("${run#* }")
done
launcher_median=$(printf '%s\n' "${launcher_times[@]}" | median)
minimal_median=$(printf '%s\n' "${minimal_times[@]}" | median)
echo "minimal window ms: ${minimal_times[*]} (median $minimal_median)"
echo "launcher ms:       ${launcher_times[*]} (median $launcher_median)"
awk -v l="$launcher_median" -v m="$minimal_median" 'BEGIN { printf "ratio launcher / minimal: %.2f\n", l / m }'
launcher_peak=$(printf '%s\n' "${launcher_peaks[@]}" | median)
minimal_peak=$(printf '%s\n' "${minimal_peaks[@]}" | median)
awk -v l="$launcher_peak" -v m="$minimal_peak" \
  'BEGIN { printf "peak memory MiB (median): minimal window %.1f, launcher %.1f, ratio %.2f\n", m / 1024, l / 1024, l / m }'
