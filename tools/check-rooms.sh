#!/usr/bin/env bash
# Fails when a file includes a room above its own, or a room's CMake links a room that is not
# below it. The rooms stand in floors; a room may use its own files and the floors below.
# Rooms on one floor are siblings and never use one another.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A floor=(
  [platform]=0 [position]=0 [protocol]=0
  [core]=1
  [net]=2 [board]=2
  [vote]=3 [comment]=3 [standard]=3 [kifu]=3
  [shell]=4
  [app]=5
  [server]=1 # the reference server: the position and protocol rooms and nothing else of the client
)

bad=0
complain() {
  echo "$1"
  bad=1
}

allowed() { # allowed FROM TO
  [ "$1" = "$2" ] && return 0
  [ "${floor[$2]}" -lt "${floor[$1]}" ] || return 1
  # The server links positions and the protocol only: no Qt, no screens, no device.
  [ "$1" != server ] || [ "$2" = position ] || [ "$2" = protocol ]
}

# Includes by room path: "room/File.h".
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}
  rest=${rest#*:}
  to=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z]+)\/.*/\1/' <<<"$rest")
  case $file in
    src/*) from=$(cut -d/ -f2 <<<"$file") ;;
    server/*) from=server ;;
    *) continue ;;
  esac
  [ -n "${floor[$to]+x}" ] || continue
  if [ -z "${floor[$from]+x}" ]; then
    complain "$file: room '$from' has no floor in tools/check-rooms.sh"
  elif ! allowed "$from" "$to"; then
    complain "$file: includes $to/, which is not below $from/: $rest"
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' src server --include='*.h' --include='*.cpp' || true)

# The position and protocol rooms are the standard library only.
if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' src/position src/protocol; then
  complain "src/position or src/protocol: includes Qt"
fi

# CMake links between rooms (targets zavoni_<room>, zavoni_<room>plugin).
for cm in src/*/CMakeLists.txt; do
  from=$(basename "$(dirname "$cm")")
  [ -n "${floor[$from]+x}" ] || { complain "$cm: room '$from' has no floor in tools/check-rooms.sh"; continue; }
  for to in $(tr -s ' \t()' '\n' <"$cm" | sed -nE 's/^zavoni_([a-z]+)$/\1/p; s/^zavoni_([a-z]+)plugin$/\1/p' | sort -u); do
    [ -n "${floor[$to]+x}" ] || continue
    allowed "$from" "$to" || complain "$cm: links zavoni_$to, which is not below $from/"
  done
done

if [ "$bad" -ne 0 ]; then
  echo "room order: FAILED"
  exit 1
fi
echo "room order: every include and link goes to a lower floor"
