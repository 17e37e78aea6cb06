#!/bin/bash
# with-immutable-media.sh FOLDER COMMAND...: runs COMMAND while FOLDER/media
# and the settings file in it ("[control]", "KEYUP=65") are immutable, so that
# no one may write them, root included (as root, Wine writes a file whatever
# its read-only attribute or permissions say). Needs root and a file system
# with the immutable flag (ext4, xfs, btrfs).
set -euo pipefail
media="$1/media"
shift
# A run that was killed may have left the flags.
chattr -i "$media" "$media/settings.ini" 2>/dev/null || true
mkdir -p "$media"
printf '[control]\r\nKEYUP=65\r\n' >"$media/settings.ini"
rm -f "$media/localscores.dat"
trap 'chattr -i "$media" "$media/settings.ini"' EXIT
if ! chattr +i "$media/settings.ini" "$media"; then
  echo "with-immutable-media.sh: cannot make $media immutable (needs root and ext4, xfs or btrfs)" >&2
  exit 1
fi
"$@"
