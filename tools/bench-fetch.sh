#!/bin/bash
# Times tools/fetch (the host build, optimised, without sanitizers) against
# curl on the same file from nginx on loopback, in the same run, and prints
# the median wall time and the peak memory of each and their ratios. Not run
# by CTest.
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
  head -c "$((BENCH_SIZE_MIB * 1024 * 1024))" /dev/urandom >"$KESTRANE_NGINX_ROOT/big.bin"
  url="http://127.0.0.1:$KESTRANE_NGINX_PORT/big.bin"
  bytes=$((BENCH_SIZE_MIB * 1024 * 1024))

  # One run: wall time in ms and peak resident memory in KiB (the "Maximum
  # resident set size" of time -v), on one line.
  measure() {
    local start end rss
    start=$(date +%s%N)
    /usr/bin/time -v -o /tmp/bench-time.$$ "$@" >/dev/null
    end=$(date +%s%N)
    rss=$(sed -n "s/.*Maximum resident set size (kbytes): //p" /tmp/bench-time.$$)
    echo "$(( (end - start) / 1000000 )) $rss"
  }
  median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }

  # Both read the file once first, so that neither pays for the page cache.
  "$BENCH_FETCH" "$url" | cmp -s - "$KESTRANE_NGINX_ROOT/big.bin" || { echo "fetch returned other bytes" >&2; exit 1; }
  curl -s -o /dev/null "$url"

  : >/tmp/bench-fetch.$$ ; : >/tmp/bench-curl.$$
  for _ in $(seq "$BENCH_RUNS"); do
    measure "$BENCH_FETCH" "$url" >>/tmp/bench-fetch.$$
    measure curl -s -o /dev/null "$url" >>/tmp/bench-curl.$$
  done
  fetch_ms=$(cut -d" " -f1 /tmp/bench-fetch.$$ | median)
  curl_ms=$(cut -d" " -f1 /tmp/bench-curl.$$ | median)
  fetch_kib=$(cut -d" " -f2 /tmp/bench-fetch.$$ | sort -n | tail -n 1)
  curl_kib=$(cut -d" " -f2 /tmp/bench-curl.$$ | sort -n | tail -n 1)
  rm -f /tmp/bench-fetch.$$ /tmp/bench-curl.$$ /tmp/bench-time.$$

  echo "body: $BENCH_SIZE_MIB MiB over loopback from nginx, median of $BENCH_RUNS runs each"
  echo "fetch: ${fetch_ms} ms, peak ${fetch_kib} KiB"
  echo "curl:  ${curl_ms} ms, peak ${curl_kib} KiB"
  awk -v f="$fetch_ms" -v c="$curl_ms" -v m="$fetch_kib" -v b="$bytes" "BEGIN {
    printf \"time fetch / curl: %.2f (budget: 1.25)\n\", f / c;
    printf \"peak memory of fetch / body size: %.2f (budget: 2.5)\n\", m * 1024 / b }"
' 