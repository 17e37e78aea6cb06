#!/bin/bash
# with-nginx.sh COMMAND [ARGS...]
# Runs COMMAND beside a private nginx on 127.0.0.1: configuration, pages,
# pid file, logs and temp paths all in a temp dir, the port a free one,
# nginx a child of this script (daemon off), stopped when COMMAND ends.
# COMMAND sees KESTRANE_NGINX_PORT and KESTRANE_NGINX_ROOT (the served
# folder). Without nginx it runs COMMAND with neither set, so that the tests
# skip and say why. Exits with COMMAND's status. With
# KESTRANE_NGINX_LISTEN_PORT set, nginx listens on that port instead.
# COMMAND starts only once the server answering on the port has served this
# run's token (KESTRANE_NGINX_TOKEN): another program that holds the port
# cannot stand in for nginx.
#
# What is served:
#   /page.txt     a static page (its length in "Content-Length")
#   /chunked.html a page through SSI, whose length nginx does not know, so an
#                 HTTP/1.1 response is chunked
#   /connection   "<connection number> <request number on it>"
#   /moved        301 to /page.txt
#   /no-content   204, no body
#   /cgi-bin/kestrane.exe/getversion  the release endpoint's answer, "174,..."
#   /cookies      sets the cookies a, b and c, each of 500 zeros, for the path /
#   /kestrane-run the token of this run
#   anything else a file of the served folder, or nginx's own 404 page
set -euo pipefail

nginx_bin="$(command -v nginx || true)"
[ -x "$nginx_bin" ] || nginx_bin=/usr/sbin/nginx
if [ ! -x "$nginx_bin" ]; then
  echo "with-nginx.sh: nginx not found; running without it" >&2
  exec "$@"
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/kestrane-nginx.XXXXXX")"
# The workers drop root's rights and must still read the pages.
chmod 755 "$dir"
nginx_pid=""
stop_nginx() {
  if [ -n "$nginx_pid" ] && kill -0 "$nginx_pid" 2>/dev/null; then
    kill -TERM "$nginx_pid" 2>/dev/null || true
    # nginx's fast shutdown ends its workers; give it 10 s before forcing it.
    for _ in $(seq 100); do
      kill -0 "$nginx_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$nginx_pid" 2>/dev/null || true
    wait "$nginx_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop_nginx EXIT

mkdir -p "$dir/www" "$dir/temp"
token="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
printf 'Kestrane 1.4.2,2024-11-30\n' >"$dir/www/page.txt"
printf 'before <!--# echo var="ssi_marker" --> after\n' >"$dir/www/chunked.html"

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

write_config() {
  local zeros
  zeros="$(printf '%0500d' 0)"
  cat >"$dir/nginx.conf" <<EOF
daemon off;
worker_processes 1;
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events { worker_connections 64; }
http {
  access_log $dir/access.log;
  client_body_temp_path $dir/temp/body;
  proxy_temp_path $dir/temp/proxy;
  fastcgi_temp_path $dir/temp/fastcgi;
  uwsgi_temp_path $dir/temp/uwsgi;
  scgi_temp_path $dir/temp/scgi;
  types { text/html html; text/plain txt; }
  default_type application/octet-stream;
  sendfile on;
  keepalive_timeout 75s;
  server {
    listen 127.0.0.1:$1;
    server_name localhost;
    root $dir/www;
    location = /chunked.html { ssi on; set \$ssi_marker "SSI"; }
    location = /connection { default_type text/plain; return 200 "\$connection \$connection_requests"; }
    location = /moved { return 301 /page.txt; }
    location = /no-content { return 204; }
    location = /cookies {
      add_header Set-Cookie "a=$zeros; Path=/";
      add_header Set-Cookie "b=$zeros; Path=/";
      add_header Set-Cookie "c=$zeros; Path=/";
      default_type text/plain;
      return 200 "set";
    }
    location = /cgi-bin/kestrane.exe/getversion { default_type text/plain; return 200 "174,Kestrane 174 is out"; }
    location = /kestrane-run { default_type text/plain; return 200 "$token"; }
  }
}
EOF
}

# Waits up to 5 s for the port to answer with this run's token; fails when
# nginx ends (as it does when another program holds the port).
wait_for_nginx() {
  for _ in $(seq 100); do
    kill -0 "$nginx_pid" 2>/dev/null || return 1
    if [ "$(curl -s --max-time 1 "http://127.0.0.1:$1/kestrane-run" 2>/dev/null)" = "$token" ]; then return 0; fi
    sleep 0.05
  done
  return 1
}

# A port found free can be taken before nginx binds it: try a few.
started=""
for _ in 1 2 3 4 5; do
  port="${KESTRANE_NGINX_LISTEN_PORT:-$(free_port)}"
  write_config "$port"
  "$nginx_bin" -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" &
  nginx_pid=$!
  if wait_for_nginx "$port"; then
    started=yes
    break
  fi
  kill -KILL "$nginx_pid" 2>/dev/null || true
  wait "$nginx_pid" 2>/dev/null || true
  nginx_pid=""
done
if [ -z "$started" ]; then
  echo "with-nginx.sh: nginx did not start:" >&2
  cat "$dir/error.log" >&2 || true
  exit 1
fi

export KESTRANE_NGINX_PORT="$port"
export KESTRANE_NGINX_ROOT="$dir/www"
export KESTRANE_NGINX_TOKEN="$token"
status=0
"$@" || status=$?
exit $status
