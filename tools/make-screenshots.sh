#!/bin/bash
# Makes the README's pictures from the real program: the end-to-end test
# starts launcher.exe under Wine on a private Xvfb beside the local release
# endpoint (tools/with-release-endpoint.sh, as root), drives it through X as
# a player would and saves the window as it shows it after start-up
# (docs/configuration.png), its "Controls" page (docs/controls.png) and the
# hint over a key label (docs/hint.png); and the whole of a 1024 x 600
# screen at 96 pixels per inch with the window scaled down to fit it
# (docs/small-screen.png).
# Run it again whenever the window changes: bash tools/make-screenshots.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$KESTRANE_ROOT"

release_host="$(sed -n 's/^KESTRANE_RELEASE_HOST:STRING=//p' build/windows/CMakeCache.txt)"
if [[ "$release_host" != 127.0.0.1:* ]]; then
  echo "The windows build asks $release_host for the release: the pictures need its local endpoint." >&2
  exit 1
fi
cmake --build --preset windows --target launcher fetch >/dev/null

shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" tools/with-release-endpoint.sh "${release_host#127.0.0.1:}" \
  build/windows/tools/fetch.exe bash tests/launcher/EndToEndTest.sh build/windows/launcher/launcher.exe "$shots" >/dev/null
xvfb-run -a -s "-screen 0 1024x600x24" tools/with-release-endpoint.sh "${release_host#127.0.0.1:}" \
  build/windows/tools/fetch.exe bash tools/small-screen-shot.sh build/windows/launcher/launcher.exe "$shots/small-screen.png"
for picture in configuration controls hint small-screen; do
  cp "$shots/$picture.png" "docs/$picture.png"
  echo "docs/$picture.png"
done
