#!/usr/bin/env bash
# Builds the Windows programs with mingw-w64 and packs each program folder
# into a zip that users unpack and run: build-windows/<cpu>/ holds the folder
# (main.exe, the launcher, with the registry files its start-at-login buttons
# import; Quillomet.exe, errorbox.exe, the font and its licence) and
# build-windows/quillomet-<version>-windows-<cpu>.zip the same under one top
# folder, for x86_64 and i686. The builds are the cross builds the test script
# makes (build-mingw64, build-mingw32, or $QUILLOMET_MINGW64_BUILD_DIR and
# $QUILLOMET_MINGW32_BUILD_DIR), reused when they are there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
out=${QUILLOMET_WINDOWS_DIR:-$root/build-windows}
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION \(.*\))$/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "build-windows.sh: no CPACK_PACKAGE_VERSION in CMakeLists.txt" >&2; exit 1; }

for cpu in x86_64 i686; do
    if [ "$cpu" = x86_64 ]; then
        build=${QUILLOMET_MINGW64_BUILD_DIR:-$root/build-mingw64}
    else
        build=${QUILLOMET_MINGW32_BUILD_DIR:-$root/build-mingw32}
    fi
    cmake -S "$root" -B "$build" -G Ninja --toolchain "$root/cmake/mingw-w64-$cpu.cmake" >/dev/null
    cmake --build "$build" --target quillomet_launcher_program quillomet_overlay_program quillomet_errorbox
    # The folder as the build left it, and nothing a test run put beside it:
    # not the Linux build's cmd stand-in either, Windows has its own cmd,
    # taskkill and regedit.
    top=quillomet-$version
    staging=$out/$cpu
    rm -rf "$staging"
    mkdir -p "$staging/$top"
    for file in main.exe Quillomet.exe errorbox.exe vokFont.ttf OFL.txt 开机自启动.reg 取消自启动.reg; do
        cp "$build/app/$file" "$staging/$top/"
    done
    # The debugging symbols stay in the build; users get the programs alone.
    "$cpu-w64-mingw32-strip" "$staging/$top/main.exe" "$staging/$top/Quillomet.exe" "$staging/$top/errorbox.exe"
    zip=$out/quillomet-$version-windows-$cpu.zip
    rm -f "$zip"
    (cd "$staging" && cmake -E tar cf "$zip" --format=zip "$top")
    echo "$zip"
done
