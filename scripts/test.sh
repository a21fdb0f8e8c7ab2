#!/usr/bin/env bash
# Sets up, builds and runs every test. End-to-end tests start their own Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "${QUILLOMET_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"$(nproc)"
