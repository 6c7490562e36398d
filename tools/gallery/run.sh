#!/usr/bin/env bash
# Renders every screen state listed in tools/gallery/*.jsonl to PNG with the driver.
# A script named *.server.jsonl runs against a fresh reference server with its demo data.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
driver=$build/tools/zavoni-driver/zavoni-driver
[ -x "$driver" ] || { echo "gallery: build the driver first ($driver)" >&2; exit 1; }
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
cd "$root"
mkdir -p out/gallery
status=0
server_exe=$build/server/zavoni-server
server=""
stop_server() {
  [ -n "$server" ] || return 0
  kill -TERM "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
}
trap stop_server EXIT

# Starts a reference server over a new database; sets `address`.
start_server() {
  local port db
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  db=$(mktemp -d)/gallery.db
  "$server_exe" --listen "127.0.0.1:$port" --db "$db" --quiet 2>/dev/null &
  server=$!
  for _ in $(seq 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      address="http://127.0.0.1:$port/"
      return 0
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  echo "gallery: the reference server did not start" >&2
  return 1
}

for script in "$here"/*.jsonl; do
  [ -e "$script" ] || continue
  errors=$(mktemp)
  if [[ "$script" == *.server.jsonl ]]; then
    if [ ! -x "$server_exe" ] || ! start_server; then
      echo "gallery: $(basename "$script") needs the reference server ($server_exe)" >&2
      status=1
      continue
    fi
    answers=$({ printf '{"cmd":"address","url":"%s"}\n' "$address"; cat "$script"; } | "$driver" 2>"$errors")
    stop_server
  else
    answers=$("$driver" < "$script" 2>"$errors")
  fi
  if grep -q '"ok":false' <<<"$answers"; then
    echo "gallery: $(basename "$script"):" >&2
    grep -n '"ok":false' <<<"$answers" >&2
    status=1
  fi
  # A view that fails to build some part of itself only says so in a QML warning.
  if grep -q '^qrc:/' "$errors"; then
    echo "gallery: $(basename "$script") drew with QML warnings:" >&2
    grep '^qrc:/' "$errors" | sort -u >&2
    status=1
  fi
  rm -f "$errors"
done
# Boards are drawn by their own program, on a bare screen clip.
if [ -x "$build/tools/board-gallery/board-gallery" ]; then
  "$build/tools/board-gallery/board-gallery" out/gallery >/dev/null || status=1
fi
ls out/gallery/*.png 2>/dev/null | wc -l | xargs echo "gallery: PNG files in out/gallery:"
exit $status
