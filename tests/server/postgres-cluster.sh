#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the server tests: `start DIR` makes one in a fresh
# temporary folder on a free loopback port and writes its URI to DIR/uri; `stop DIR` stops it
# and removes the cluster's folder and DIR. For the fault tests: `restart DIR` restarts it on
# the same port, `freeze DIR` stops every process of it (SIGSTOP) and `thaw DIR` lets them go on.
set -euo pipefail
cmd=$1
dir=$2
bin=${ZAVONI_PG_BIN:-/usr/lib/postgresql/15/bin}
user=${ZAVONI_PG_USER:-nobody}
# PostgreSQL refuses to run as root: the cluster then belongs to an unprivileged user, in a
# folder under /tmp that this user can reach.
run() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$user" -- "$@"
  else
    "$@"
  fi
}
stop() {
  if [ -f "$dir/data" ]; then
    data=$(cat "$dir/data")
    if [ -f "$data/cluster/postmaster.pid" ]; then
      run "$bin/pg_ctl" -D "$data/cluster" -m fast -w stop >/dev/null 2>&1 ||
        run "$bin/pg_ctl" -D "$data/cluster" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$data"
  fi
  rm -rf "$dir"
}
case $cmd in
start)
  stop
  mkdir -p "$dir"
  data=$(mktemp -d /tmp/zavoni-pg.XXXXXX)
  echo "$data" >"$dir/data"
  [ "$(id -u)" -eq 0 ] && chown "$user" "$data"
  run "$bin/initdb" -D "$data/cluster" -U zavoni --auth=trust --no-locale -E UTF8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  for _ in 1 2 3 4 5; do
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    # No unix socket: the cluster is reached on the loopback port alone. Durability is not
    # what these tests are about (the server is killed in them, never the cluster).
    if run "$bin/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w -t 60 \
      -o "-h 127.0.0.1 -p $port -k '' -c max_connections=400 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null; then
      echo "postgresql://zavoni@127.0.0.1:$port" >"$dir/uri"
      exit 0
    fi
  done
  cat "$data/server.log" >&2
  exit 1
  ;;
stop)
  stop
  ;;
restart)
  run "$bin/pg_ctl" -D "$(cat "$dir/data")/cluster" -m fast -w -t 60 restart >/dev/null
  ;;
freeze | thaw)
  pid=$(head -1 "$(cat "$dir/data")/cluster/postmaster.pid")
  # The postmaster and its children: the backends, the writer, the log writer.
  kill "-$([ "$cmd" = freeze ] && echo STOP || echo CONT)" "$pid" $(ps -o pid= --ppid "$pid")
  ;;
esac
