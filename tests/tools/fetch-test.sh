#!/bin/bash
# fetch-test.sh FETCH-COMMAND...: tools/fetch (on Windows, with Wine before
# it) against the nginx of tools/with-nginx.sh. The body comes out byte for
# byte, every byte value included; a failure gives exit status 1 and the
# exception's class and message on standard error, byte for byte too; the
# body ceiling is the release check's unless --max-body sets another. Exit 77
# (skipped) without nginx.
set -uo pipefail
if [ -z "${KESTRANE_NGINX_PORT:-}" ]; then
  echo "no nginx: run through tools/with-nginx.sh, with nginx installed (tools/setup.sh)"
  exit 77
fi
base="http://127.0.0.1:$KESTRANE_NGINX_PORT"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failures=0
# Standard error without the line a private Xvfb prints when Wine leaves it.
errors() { tr -d '\r' <"$out/error" | grep -v '^X connection to .* broken'; }
check() {
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAILED: $1: got [$2], expected [$3]"; failures=$((failures + 1)); fi
}

# Every byte value, with CR LF and lone LF among them: no text-mode output.
for i in $(seq 0 255); do printf "\\$(printf %03o "$i")"; done >"$KESTRANE_NGINX_ROOT/bytes.bin"
printf 'line\r\nend\n' >>"$KESTRANE_NGINX_ROOT/bytes.bin"
"$@" "$base/bytes.bin" >"$out/body" 2>"$out/error"
check "body status" "$?" 0
check "body bytes" "$(cmp -s "$out/body" "$KESTRANE_NGINX_ROOT/bytes.bin" && echo same)" same
check "body error output" "$(errors)" ""

# An empty body, with a length of 0 and as a 204: nothing on standard output.
: >"$KESTRANE_NGINX_ROOT/empty.txt"
for path in empty.txt no-content; do
  "$@" "$base/$path" >"$out/body" 2>"$out/error"
  check "$path status" "$?" 0
  check "$path body" "$(wc -c <"$out/body")" 0
  check "$path error output" "$(errors)" ""
done

"$@" "$base/missing.txt" >"$out/body" 2>"$out/error"
check "404 status" "$?" 1
check "404 error output" "$(errors)" "EIdHTTPProtocolException: HTTP/1.1 404 Not Found"
check "404 body" "$(wc -c <"$out/body")" 0

# An error text that holds its own CR LF comes out as it is, with no CR
# added before the LF. The name has an empty label, which no name query can
# carry: the resolver refuses it without asking a server, so the failure is
# the same where none is reachable.
"$@" "http://nosuchhost..invalid/" >"$out/body" 2>"$out/error"
check "no host status" "$?" 1
printf 'EIdSocketError: Socket Error # 11001\r\nHost not found.\n' >"$out/expected"
grep -av '^X connection to .* broken' "$out/error" >"$out/seen"
check "no host error bytes" "$(cmp -s "$out/seen" "$out/expected" && echo same || od -c "$out/seen")" same

# A body one byte past the release check's ceiling fails by default, with
# nothing on standard output, and comes out whole under a larger ceiling.
head -c 65537 /dev/zero | tr '\0' k >"$KESTRANE_NGINX_ROOT/large.txt"
"$@" "$base/large.txt" >"$out/body" 2>"$out/error"
check "past the ceiling status" "$?" 1
check "past the ceiling error output" "$(errors)" \
  "EIdHTTPResponseError: The response body is longer than 65536 bytes."
check "past the ceiling body" "$(wc -c <"$out/body")" 0
"$@" --max-body 65537 "$base/large.txt" >"$out/body" 2>"$out/error"
check "larger ceiling status" "$?" 0
check "larger ceiling body" "$(cmp -s "$out/body" "$KESTRANE_NGINX_ROOT/large.txt" && echo same)" same

[ "$failures" -eq 0 ]
