#!/bin/bash
# Times tools/fetch (the host build, optimised, without sanitizers) against
# curl on the same file from nginx on loopback, in the same run, and prints
# the median wall time, the peak memory and the minor page faults of each and
# their ratios. fetch writes the body to standard output, so curl is timed
# writing it to a pipe too (both into cat); curl writing to /dev/null is shown
# beside it. Not run by CTest.
#
#     bash tools/bench-fetch.sh [size in MiB, default 100] [runs, default 7]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"

size_mib="${1:-100}"
runs="${2:-7}"

[ -f build/bench/CMakeCache.txt ] || cmake --preset bench >/dev/null
cmake --build build/bench -j2 --target fetch >/dev/null

export BENCH_SIZE_MIB="$size_mib" BENCH_RUNS="$runs" BENCH_FETCH="$KESTRANE_ROOT/build/bench/tools/fetch"
exec tools/with-nginx.sh bash -c '
  set -euo pipefail
  bytes=$((BENCH_SIZE_MIB * 1024 * 1024))
  head -c "$bytes" /dev/urandom >"$KESTRANE_NGINX_ROOT/big.bin"
  url="http://127.0.0.1:$KESTRANE_NGINX_PORT/big.bin"
  work="$(mktemp -d)"
  trap "rm -rf \"$work\"" EXIT

  # One run of "$2..." with its standard output into $1 (a pipe into cat, or
  # /dev/null): wall time in ms, peak resident memory in KiB and minor page
  # faults (from time -v), on one line.
  measure() {
    local out="$1" start end
    shift
    start=$(date +%s%N)
    if [ "$out" = pipe ]; then
      /usr/bin/time -v -o "$work/time" "$@" | cat >/dev/null
    else
      /usr/bin/time -v -o "$work/time" "$@" >/dev/null
    fi
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000000 ))" \
      "$(sed -n "s/.*Maximum resident set size (kbytes): //p" "$work/time")" \
      "$(sed -n "s/.*Minor (reclaiming a frame) page faults: //p" "$work/time")"
  }
  median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
  fetch=("$BENCH_FETCH" --max-body "$bytes" "$url")

  # Each reads the file once first, so that none pays for the page cache.
  "${fetch[@]}" | cmp -s - "$KESTRANE_NGINX_ROOT/big.bin" || { echo "fetch returned other bytes" >&2; exit 1; }
  curl -s -o /dev/null "$url"

  for _ in $(seq "$BENCH_RUNS"); do
    measure pipe "${fetch[@]}" >>"$work/fetch"
    measure pipe curl -s "$url" >>"$work/curl-pipe"
    measure null curl -s -o /dev/null "$url" >>"$work/curl-null"
  done
  report() {
    echo "$1 $(cut -d" " -f1 "$work/$1" | median) $(cut -d" " -f2 "$work/$1" | sort -n | tail -n 1)" \
      "$(cut -d" " -f3 "$work/$1" | median)"
  }
  { report fetch; report curl-pipe; report curl-null; } | awk -v b="$bytes" -v mib="$BENCH_SIZE_MIB" -v runs="$BENCH_RUNS" "
    { ms[\$1] = \$2; kib[\$1] = \$3; faults[\$1] = \$4
      printf \"%-24s %6d ms, peak %7d KiB, %6d minor page faults\n\", \$1 (\$1 == \"curl-null\" ? \" (to /dev/null)\" : \" (to a pipe)\"), \$2, \$3, \$4 }
    BEGIN { printf \"body: %d MiB over loopback from nginx, median of %d runs each (peak: the largest)\n\", mib, runs }
    END {
      printf \"time fetch / curl to a pipe:      %.2f (budget: 1.25)\n\", ms[\"fetch\"] / ms[\"curl-pipe\"];
      printf \"time fetch / curl to /dev/null:   %.2f\n\", ms[\"fetch\"] / ms[\"curl-null\"];
      printf \"peak memory of fetch / body size: %.2f (budget: 1.3)\n\", kib[\"fetch\"] * 1024 / b;
      printf \"minor page faults of fetch / pages of the body: %.2f\n\", faults[\"fetch\"] * 4096 / b }"
'
