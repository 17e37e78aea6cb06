#!/bin/bash
# Installs what building and testing need (quietly, only what is missing) and
# configures the two build trees. Sourced by the run scripts; safe to repeat.
set -euo pipefail

KESTRANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export KESTRANE_ROOT

packages=(
  wine wine32:i386 wine64 fonts-wine xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core python3
  g++ g++-mingw-w64-i686-posix mingw-w64-i686-dev cmake ninja-build googletest libbenchmark-dev
  nginx-light curl time iproute2 clang-format e2fsprogs openbox fluxbox
)
# tools/fuzz.sh also needs clang with its libFuzzer runtime.
if [ "${KESTRANE_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Run as root (or install these packages first)." >&2
    exit 1
  fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cd "$KESTRANE_ROOT"
# Configuring again is quick and applies changes to the presets' settings.
for preset in windows host; do
  cmake --preset "$preset" >/dev/null
done
