#!/usr/bin/env bash
# Configures and builds into build/ (or $QUILLOMET_BUILD_DIR); leaves the program folder at build/app.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLOMET_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
