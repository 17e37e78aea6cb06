#!/bin/bash
# Builds launcher.exe as the README's release recipe does, twice: from two
# copies of the sources in two folders of different names, each with its own
# build folder and without the compiler cache. Fails unless the two files are
# the same byte for byte (no build path, no time stamp in the program).
#
#     bash tools/check-reproducible.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/kestrane-reproducible.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A compiler cache could hand both builds the same objects.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1

# build FOLDER: copies the tracked files of the work tree into FOLDER/source
# and builds the launcher there in FOLDER/build.
build() {
  local source="$1/source" build="$1/build"
  mkdir -p "$source"
  git -C "$root" ls-files -z | tar -C "$root" --null -T - -cf - | tar -C "$source" -xf -
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target launcher >/dev/null
}

build "$work/a"
build "$work/another-folder"
first="$work/a/build/launcher/launcher.exe"
second="$work/another-folder/build/launcher/launcher.exe"
if ! cmp "$first" "$second"; then
  echo "check-reproducible.sh: two builds of one source give different launcher.exe files" >&2
  exit 1
fi
echo "check-reproducible.sh: two builds in two folders give the same launcher.exe ($(stat -c %s "$first") bytes)"
