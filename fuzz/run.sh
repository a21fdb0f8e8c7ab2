#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each on its seeds.
#
#   fuzz/run.sh [runs] [seconds] [target...]
#
# runs: inputs per target (default 1000000); seconds: the most each target may
# take (default 600); targets: folder names under fuzz/ (default all of them).
# New inputs the fuzzer finds go to <builddir>/corpus/<target>, so the
# committed seeds stay as they are; crashes, leaks and hangs are written to
# <builddir>/artifacts/<target>/ and make the script fail.
# A target's inputs are cut at 16 KiB unless fuzz/<target>/max_len gives
# another length; fuzz/<target>/lsan.supp names leaks of the libraries under a
# target that are not the program's.
# QUILLOMET_FUZZ_SANITIZE=OFF builds without AddressSanitizer and
# UndefinedBehaviorSanitizer, optimised, into build-fuzz-plain: several times
# as many runs a second, for long campaigns (crashes, aborts, hangs and runaway
# memory still stop it).
# QUILLOMET_FUZZ_BUILD_DIR chooses the build folder (default build-fuzz);
# QUILLOMET_FUZZ_TIMEOUT the seconds one input may take before it counts as a
# hang (default 60: on a busy machine a starved process is not a hang).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${QUILLOMET_FUZZ_SANITIZE:-ON}
if [ "$sanitize" = OFF ]; then
    build=${QUILLOMET_FUZZ_BUILD_DIR:-$root/build-fuzz-plain}
    build_type=RelWithDebInfo
else
    build=${QUILLOMET_FUZZ_BUILD_DIR:-$root/build-fuzz}
    build_type=
fi
runs=${1:-1000000}
seconds=${2:-600}
shift $(( $# < 2 ? $# : 2 ))

targets=("$@")
if ((${#targets[@]} == 0)); then
    for dir in "$root"/fuzz/*/; do
        [ -f "$dir/CMakeLists.txt" ] && targets+=("$(basename "$dir")")
    done
fi

cmake -S "$root" -B "$build" -G Ninja -DQUILLOMET_FUZZ=ON -DQUILLOMET_FUZZ_SANITIZE="$sanitize" \
    -DCMAKE_BUILD_TYPE="$build_type" -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j"${QUILLOMET_FUZZ_JOBS:-2}" --target "${targets[@]/#/fuzz_}"

# Two frames of allocation stack: full stacks for every allocation made the
# targets several times slower (the stack depot was most of their time). A leak
# is still found; rerun its artifact with ASAN_OPTIONS=detect_leaks=1 for the
# whole stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1:malloc_context_size=2}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    max_len=16384
    [ -f "$root/fuzz/$target/max_len" ] && max_len=$(<"$root/fuzz/$target/max_len")
    lsan=
    [ -f "$root/fuzz/$target/lsan.supp" ] && lsan=suppressions=$root/fuzz/$target/lsan.supp
    export LSAN_OPTIONS=$lsan
    echo "== $target: $runs runs, at most $seconds s"
    if ! "$build/fuzz/$target/fuzz_$target" -runs="$runs" -max_total_time="$seconds" \
            -timeout="${QUILLOMET_FUZZ_TIMEOUT:-60}" -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
            -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/$target/corpus"; then
        echo "== $target FAILED: see $artifacts" >&2
        status=1
    fi
done
exit $status
