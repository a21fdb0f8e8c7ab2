#!/usr/bin/env bash
# Sets up, checks the formatting of every C++ file (the root .clang-format),
# builds and runs every test. End-to-end tests start their own Xvfb.
# Then cross-builds the toolkit-free layers and their unit tests for Windows:
# 64-bit into build-mingw64 (or $QUILLOMET_MINGW64_BUILD_DIR), whose tests run
# under wine64, and 32-bit into build-mingw32 (or $QUILLOMET_MINGW32_BUILD_DIR),
# built only, and packs both program folders into zips (scripts/build-windows.sh);
# QUILLOMET_SKIP_WINDOWS=1 leaves that out. It comes before the
# sanitizer build, which takes far longer, so that its result is seen early.
# Then builds the same tree with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan (or $QUILLOMET_ASAN_BUILD_DIR) and runs its tests there too;
# QUILLOMET_SKIP_ASAN=1 leaves that out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

# Formatting is checked first, so an unformatted file fails before any build.
# Every tracked C++ file; outside a git checkout, every one under the root
# except the build folders.
(
    cd "$root"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z -- '*.cpp' '*.h'
    else
        find . \( -path './build*' -o -path './.git' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
    fi | xargs -0 -r clang-format --dry-run --Werror
)

# Then the includes and links between folders, against the layer table in
# scripts/check_layers.py, also before any build.
python3 "$root/scripts/check_layers.py"

bash "$root/scripts/build.sh"
cd "${QUILLOMET_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"$(nproc)"

if [ "${QUILLOMET_SKIP_WINDOWS:-0}" != 1 ]; then
    win64=${QUILLOMET_MINGW64_BUILD_DIR:-$root/build-mingw64}
    cmake -S "$root" -B "$win64" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
    cmake --build "$win64" -j"$(nproc)"
    # Tests are listed through Wine when ctest starts; a listing that fails is
    # an error, and no tests at all a failure, not a pass.
    ctest --test-dir "$win64" --output-on-failure --no-tests=error -j"$(nproc)"
    win32=${QUILLOMET_MINGW32_BUILD_DIR:-$root/build-mingw32}
    cmake -S "$root" -B "$win32" -G Ninja --toolchain "$root/cmake/mingw-w64-i686.cmake" >/dev/null
    cmake --build "$win32" -j"$(nproc)"
    # The users' zips, from the same two builds.
    bash "$root/scripts/build-windows.sh"
fi

[ "${QUILLOMET_SKIP_ASAN:-0}" = 1 ] && exit 0
asan=${QUILLOMET_ASAN_BUILD_DIR:-$root/build-asan}
QUILLOMET_BUILD_DIR=$asan bash "$root/scripts/build.sh" -DQUILLOMET_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$root/tests/hardening/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$asan" --output-on-failure -j"$(nproc)"
