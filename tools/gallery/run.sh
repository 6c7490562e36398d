#!/usr/bin/env bash
# Renders every screen state listed in tools/gallery/*.jsonl to PNG with the driver.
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
for script in "$here"/*.jsonl; do
  [ -e "$script" ] || continue
  errors=$(mktemp)
  answers=$("$driver" < "$script" 2>"$errors")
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
