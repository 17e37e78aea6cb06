#!/bin/bash
# Builds the fuzz targets of the HTTP client and its protocol code (clang,
# libFuzzer, AddressSanitizer, UBSan) in build/fuzz and runs each on its seed corpus
# from tests/http/corpus for a while. New inputs that libFuzzer finds go to
# build/fuzz/corpus, never into the repository; a crash leaves its input in
# build/fuzz and fails the script.
#
#     bash tools/fuzz.sh [seconds per target, default 30]
set -euo pipefail
KESTRANE_FUZZ=1
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"

seconds="${1:-30}"
# Inputs long enough to pass every ceiling: the response head (256 KiB) and
# its 16384-character lines, the cookie store's counts and lengths.
declare -A max_len=([url]=20000 [cookie]=300000 [response]=300000)
cmake -S tests/http/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j2 --target url_fuzz cookie_fuzz response_fuzz

for name in url cookie response; do
  mkdir -p "build/fuzz/corpus/$name"
  echo "== ${name}_fuzz for ${seconds} s"
  (cd build/fuzz && "./${name}_fuzz" "corpus/$name" "$KESTRANE_ROOT/tests/http/corpus/$name" \
    -max_len="${max_len[$name]}" -max_total_time="$seconds" -print_final_stats=1 2>"$name.log") || {
    tail -n 40 "build/fuzz/$name.log"
    exit 1
  }
  grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "build/fuzz/$name.log" || true
  # The coverage reached: edges (cov) and features (ft) of the last status line.
  grep -oE 'cov: [0-9]+ ft: [0-9]+' "build/fuzz/$name.log" | tail -n 1 || true
done
