#!/bin/bash
# in-wine-desktop.sh WIDTHxHEIGHT WINE_RUN TEST_PROGRAM [ARGS...]
# Runs a GoogleTest program of the Windows build in a Wine desktop of its own
# of that size: a window on the current display that the program sees as its
# whole screen and work area. Wine keeps that size as the screen's for every
# program of the prefix, so run it in a prefix of its own
# (tools/with-private-prefix.sh). The desktop does not pass the program's exit
# code on, so the verdict is read from the tests' XML report.
set -euo pipefail
size="$1" wine_run="$2" program="$3"
shift 3
report_dir="$(mktemp -d)"
trap 'rm -rf "$report_dir"' EXIT
report="$report_dir/report.xml"
"$wine_run" explorer "/desktop=kestrane-$$,$size" "$program" "$@" "--gtest_output=xml:Z:${report//\//\\}"
summary="$(grep -m1 '<testsuites ' "$report" 2>/dev/null)" || {
  echo "in-wine-desktop.sh: the program wrote no report" >&2
  exit 1
}
[[ "$summary" =~ tests=\"[1-9] && "$summary" == *'failures="0"'* && "$summary" == *'errors="0"'* ]] || {
  echo "in-wine-desktop.sh: $summary" >&2
  exit 1
}
