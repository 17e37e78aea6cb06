#!/bin/bash
# with-release-endpoint.sh PORT FETCH_EXE COMMAND [ARGS...]
# Runs COMMAND where 127.0.0.1:PORT, the release endpoint that the windows
# preset compiles into launcher.exe, is answered by a private nginx
# (tools/with-nginx.sh) and by nothing else: nginx and COMMAND run in a
# network namespace of their own, which has only its loopback interface. A
# program elsewhere on the machine that listens on PORT cannot stand in for
# the endpoint, and two runs at once do not collide. X (Xvfb) and Wine's
# server are reached through their sockets in the file system, which the
# namespace shares.
#
# Wine makes a program's sockets in its server, so the Windows programs of
# COMMAND get a Wine server of their own, started inside the namespace, in a
# private copy of the project's prefix (tools/with-private-prefix.sh). Before COMMAND starts, FETCH_EXE (tools/fetch) under
# Wine must read this run's token from the endpoint.
#
# Making a network namespace needs root (unshare --net): without it this
# fails and says so, rather than use a port that other programs may hold.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wine_run="$here/../cmake/wine-run"

case "${1:-}" in
  --inside)
    shift
    ;;
  --served)
    # Inside, beside nginx: Wine's programs must reach this run's nginx.
    shift
    fetch="$1"
    shift
    # Into a file: Wine's helper processes may keep a pipe open after fetch ends.
    answer_file="$(mktemp)"
    timeout 120 "$wine_run" "$fetch" "http://127.0.0.1:$KESTRANE_NGINX_PORT/kestrane-run" >"$answer_file" 2>&1 </dev/null || true
    answer="$(cat "$answer_file")"
    rm -f "$answer_file"
    if [ "$answer" != "$KESTRANE_NGINX_TOKEN" ]; then
      echo "with-release-endpoint.sh: a Windows program does not reach this run's endpoint; it read: $answer" >&2
      exit 1
    fi
    exec "$@"
    ;;
  *)
    if ! unshare --net true 2>/dev/null; then
      echo "with-release-endpoint.sh: cannot make a private network namespace (unshare --net needs root)." >&2
      echo "The release endpoint's fixed port would be shared with every program on the machine: not running." >&2
      exit 1
    fi
    # The project's prefix must be ready before it is copied (making it ready
    # may start a Wine server here, outside the namespace; it ends by itself).
    "$wine_run"
    exec unshare --net "$0" --inside "$@"
    ;;
esac

port="$1"
fetch="$2"
shift 2
ip link set lo up

status=0
KESTRANE_NGINX_LISTEN_PORT="$port" "$here/with-private-prefix.sh" "$here/with-nginx.sh" "$0" --served "$fetch" "$@" ||
  status=$?
exit $status
