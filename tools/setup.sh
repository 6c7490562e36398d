#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Safe to run again:
# it asks apt only for what is missing. `--tests` adds what only the tests need: the
# PostgreSQL server, of which the test command starts a throw-away cluster of its own (the
# client and its reference server run on SQLite and need no database server), dbus-daemon
# for the private session buses the keychain's tests run on, nginx, which the deployment's
# test puts in front of two servers, for the walk in a real X window (tools/walk/walk.py)
# Xvfb, xdotool and ImageMagick's `import`, and for the screen reader's bus test the
# accessibility bus (at-spi2-core) and its Python bindings. `--bench` adds
# what only the benchmarks need: for the logged-in start-up, the virtual X display, a session
# bus for its stand-in wallet and `ip` for the loopback of its own network namespace; node with
# npm for the comparison with the JavaScript position library. Flags may be combined.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-webengine-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes qml6-module-qtwebengine qml6-module-qtqml
  qtkeychain-qt6-dev libgl-dev libxkbcommon-dev
  libcpp-httplib-dev libboost-dev libsodium-dev libsqlite3-dev libicu-dev libpq-dev
  libfontconfig-dev libbenchmark-dev fonts-noto-cjk fonts-dejavu-core python3
)
for flag in "$@"; do
  case "$flag" in
    --tests) PACKAGES+=(postgresql dbus-daemon nginx xvfb xdotool imagemagick at-spi2-core python3-pyatspi gir1.2-atspi-2.0) ;;
    # A node from elsewhere (NodeSource) carries its own npm, which Debian's package conflicts with.
    --bench) PACKAGES+=(xvfb dbus-daemon iproute2 nodejs) && { command -v npm >/dev/null || PACKAGES+=(npm); } ;;
    *) echo "setup: unknown flag $flag (--tests, --bench)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
