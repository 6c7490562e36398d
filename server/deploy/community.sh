#!/usr/bin/env bash
# A community on one host: nginx on a public port in front of several zavoni-server
# processes on loopback, all on one PostgreSQL database.
#
#   community.sh start DIR --db URI [--servers N] [--listen ADDR:PORT] [--host NAME]... [--server BIN] [-- ARGS...]
#   community.sh stop DIR
#
# DIR holds the rendered nginx.conf, the pid files and every log (server-N.log, error.log,
# access.log); `start` writes the servers' ports to DIR/servers and returns once nginx
# answers. ARGS after "--" go to every server (e.g. --no-demo). nginx runs as the user who
# calls this (as root, as the user nobody), on ports that need no privilege unless told so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { sed -n '5,6p' "$0" >&2; exit 2; }
shift 2

stop() {
  if [ -f "$dir/nginx.pid" ]; then
    kill "$(cat "$dir/nginx.pid")" 2>/dev/null || true
  fi
  for f in "$dir"/server-*.pid; do
    [ -f "$f" ] || continue
    kill "$(cat "$f")" 2>/dev/null || true
  done
  for f in "$dir"/server-*.pid "$dir/nginx.pid"; do
    [ -f "$f" ] || continue
    pid=$(cat "$f")
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$f"
  done
}

case $cmd in
stop)
  stop
  exit 0
  ;;
start) ;;
*) echo "community.sh: start or stop" >&2; exit 2 ;;
esac

db="" servers=2 listen="127.0.0.1:8080" bin="" hosts=() extra=()
while [ $# -gt 0 ]; do
  case $1 in
  --db) db=$2; shift 2 ;;
  --servers) servers=$2; shift 2 ;;
  --listen) listen=$2; shift 2 ;;
  --host) hosts+=(--host "$2"); shift 2 ;;
  --server) bin=$2; shift 2 ;;
  --) shift; extra=("$@"); break ;;
  *) echo "community.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$db" ] || { echo "community.sh: --db postgresql://… is needed" >&2; exit 2; }
[ -n "$bin" ] || bin=$(command -v zavoni-server || true)
[ -x "$bin" ] || { echo "community.sh: no zavoni-server (give --server)" >&2; exit 2; }
nginx=$(command -v nginx || echo /usr/sbin/nginx)

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
stop
: >"$dir/servers"
upstreams=""
for i in $(seq "$servers"); do
  # Each server on a free loopback port, read from the line it prints once it listens; the
  # first one migrates the schema while the others wait for it.
  setsid "$bin" --listen 127.0.0.1:0 --trust-proxy 127.0.0.1 "${hosts[@]}" --db "$db" "${extra[@]}" \
    </dev/null >/dev/null 2>"$dir/server-$i.log" &
  echo $! >"$dir/server-$i.pid"
  port=""
  for _ in $(seq 600); do
    port=$(sed -n 's|^zavoni-server: serving http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$dir/server-$i.log")
    [ -n "$port" ] && break
    kill -0 "$(cat "$dir/server-$i.pid")" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$port" ] || { cat "$dir/server-$i.log" >&2; stop; exit 1; }
  echo "$port" >>"$dir/servers"
  upstreams+="        server 127.0.0.1:$port;"$'\n'
done

sed -e "s|@PREFIX@|$dir|g" -e "s|@LISTEN@|$listen|g" "$here/nginx.conf.in" |
  awk -v ups="$upstreams" '{ if ($0 == "@UPSTREAMS@") printf "%s", ups; else print }' >"$dir/nginx.conf"
run=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$dir"
  run=(runuser -u nobody --)
fi
setsid "${run[@]}" "$nginx" -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" </dev/null >"$dir/nginx.out" 2>&1 &
# The pid file is nginx's own; wait for it and for the port to answer.
host=${listen%:*} port=${listen##*:}
[ "$host" = "$listen" ] && host=127.0.0.1
for _ in $(seq 100); do
  if [ -s "$dir/nginx.pid" ] && (exec 3<>"/dev/tcp/$host/$port") 2>/dev/null; then
    exit 0
  fi
  sleep 0.1
done
cat "$dir/error.log" "$dir/nginx.out" >&2 2>/dev/null || true
stop
exit 1
