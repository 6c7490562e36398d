#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (leak detection on, warnings as errors), and runs every test
# through CTest, with the standing checks of the tree (room order, format).
# ZAVONI_JOBS sets the build and test parallelism (the number of cores unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh --tests
build=${ZAVONI_TEST_BUILD:-build-test}
jobs=${ZAVONI_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAVONI_SANITIZE=ON -DZAVONI_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
# The server tests run on SQLite and again on a throw-away PostgreSQL cluster, which CTest starts
# and stops as a fixture; should the run be cut short, the cluster goes with it.
trap 'bash tests/server/postgres-cluster.sh stop "$build/tests/server/postgres-cluster"' EXIT
ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 600
