#!/usr/bin/env bash
# Lints every view of every room against the modules the build made (BUILD_DIR/qml/Zavoni/<Room>)
# and Qt's own. Any line qmllint prints, a warning or a hint, fails the run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

# qmllint lives among Qt's host programs, which are seldom on PATH.
qtpaths=$(command -v qtpaths6 || command -v qtpaths || true)
qmllint=""
if [ -n "$qtpaths" ]; then
  bins=$("$qtpaths" --query QT_HOST_BINS 2>/dev/null || true)
  [ -x "$bins/qmllint" ] && qmllint=$bins/qmllint
  qtqml=$("$qtpaths" --query QT_INSTALL_QML 2>/dev/null || true)
fi
[ -n "$qmllint" ] || qmllint=$(command -v qmllint6 || command -v qmllint || true)
[ -n "$qmllint" ] || { echo "qmllint: not found (Debian package qt6-declarative-dev-tools)" >&2; exit 2; }
[ -d "$build/qml/Zavoni" ] || { echo "qmllint: build the project first ($build/qml/Zavoni)" >&2; exit 2; }

imports=(-I "$build/qml")
[ -n "${qtqml:-}" ] && imports+=(-I "$qtqml")

status=0
checked=0
for dir in "$root"/src/*/; do
  room=$(basename "$dir")
  mapfile -t views < <(cd "$dir" && ls qml/*.qml *.qml 2>/dev/null || true)
  [ ${#views[@]} -gt 0 ] || continue
  # The module's resource files tell qmllint which module each view belongs to.
  resources=()
  for qrc in "$build/src/$room/.rcc/"*.qrc; do
    [ -e "$qrc" ] && resources+=(--resource "$qrc")
  done
  out=$(cd "$dir" && "$qmllint" --bare "${imports[@]}" "${resources[@]}" "${views[@]}" 2>&1) || status=1
  if [ -n "$out" ]; then
    printf '%s\n' "$out" | sed "s|^|src/$room: |" >&2
    status=1
  fi
  checked=$((checked + ${#views[@]}))
done
[ "$checked" -gt 0 ] || { echo "qmllint: no views found" >&2; exit 2; }
[ "$status" -eq 0 ] || echo "qmllint: warnings in the views above" >&2
exit $status
