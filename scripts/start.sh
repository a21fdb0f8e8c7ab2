#!/usr/bin/env bash
# Sets up, builds, and starts the launcher (main) from the program folder, its
# working folder, where it writes the exam date file and starts the overlay.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
cd "${QUILLOMET_BUILD_DIR:-$root/build}/app"
exec ./main
