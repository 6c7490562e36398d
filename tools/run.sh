#!/usr/bin/env bash
# Installs what is missing, builds the client and the reference server, starts the server
# with its demo database in ./data, then the client pointed at it, and stops the server
# when the client quits. Without a display the client runs on Qt's offscreen platform.
# Arguments are passed to the client.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
build=${ZAVONI_RUN_BUILD:-build}
# Configured once: afterwards the build itself runs CMake again when a CMakeLists.txt changed,
# so an unchanged tree starts without configuring anew.
if [ ! -f "$build/build.ninja" ] || ! grep -q '^CMAKE_BUILD_TYPE:STRING=RelWithDebInfo$' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target zavoni zavoni-server
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi

# The client talks to the address it was built with; a local server is started only when
# that address is a plain-http loopback one (the build refuses plain http elsewhere).
address=$(sed -n 's/^ZAVONI_ADDRESS:STRING=//p' "$build/CMakeCache.txt")
if [[ "$address" =~ ^http://(127\.[0-9]+\.[0-9]+\.[0-9]+|localhost|\[::1\])(:([0-9]+))?/ ]]; then
  host=${BASH_REMATCH[1]}
  port=${BASH_REMATCH[3]:-80}
  [ "$host" = localhost ] && host=127.0.0.1
  [ "$host" = "[::1]" ] && host=::1
else
  echo "run: the client is built for $address; no local server is started" >&2
  exec "$build/src/app/zavoni" "$@"
fi

mkdir -p data
log=data/server.log
listen="$host:$port"
[ "$host" = ::1 ] && listen="[::1]:$port"
"$build/server/zavoni-server" --listen "$listen" --db data/zavoni.db >>"$log" 2>&1 &
server=$!
stop_server() {
  if kill -0 "$server" 2>/dev/null; then
    kill -TERM "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Ready once a page comes back over HTTP (at most 10 s).
answers() {
  local reply
  exec 3<>"/dev/tcp/$host/$port" || return 1
  printf 'GET /webs/index HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n' "$host" >&3
  IFS= read -r -t 2 reply <&3 || true
  exec 3<&- 3>&-
  [[ "$reply" == "HTTP/1.1 200"* ]]
}
ready=0
for _ in $(seq 100); do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run: the server did not start; see $log:" >&2
    tail -n 5 "$log" >&2
    exit 1
  fi
  if answers 2>/dev/null; then
    ready=1
    break
  fi
  sleep 0.1
done
if [ "$ready" -ne 1 ]; then
  echo "run: the server does not answer on $listen; see $log" >&2
  exit 1
fi
echo "run: server on $address (log: $log)" >&2

status=0
"$build/src/app/zavoni" "$@" || status=$?
exit "$status"
