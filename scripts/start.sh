#!/usr/bin/env bash
# Sets up, builds, and starts the countdown overlay from the program folder.
# Writes an exam date file for the next exam (7 June) first if there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
app="${QUILLOMET_BUILD_DIR:-$root/build}/app"
if [ ! -e "$app/gaokaoday.txt" ]; then
    year=$(date +%Y)
    # Past 7 June 09:00 this year's exam is over: count to next year's.
    if [ "$(date +%m%d%H)" -ge 060709 ]; then
        year=$((year + 1))
    fi
    printf '6/7/%s\r\n' "$year" > "$app/gaokaoday.txt"
fi
cd "$app"
exec ./Quillomet
