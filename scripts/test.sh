#!/usr/bin/env bash
# Installs what is missing, builds everything warning-free and runs every test:
# first under the sanitizers, then the fuzz targets for a bounded time, and
# last the ordinary build, so that the run ends with CTest's summary of the
# ordinary suite. Any test failure, sanitizer report or fuzzer finding fails
# the run. SHADES_FUZZ_SECONDS sets each fuzz target's time (60 unless set;
# 0 leaves fuzzing out); JOBS sets how many builds and tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${SHADES_FUZZ_SECONDS:-60}

# The window tests run on Qt's offscreen platform with a private runtime folder.
source scripts/common.sh
use_qt_platform

# A sanitizer report ends the test program with a failure and a stack.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
asan=${ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHADES_WERROR=ON -DSHADES_SANITIZE=ON \
    -DSHADES_BUILD_TESTS=ON -DSHADES_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan" -j "$jobs"
# The consumers tests run no code of ours but real programs reading pinned
# files; the ordinary run below has them.
ctest --test-dir "$asan" -j "$jobs" --output-on-failure -LE consumers

if [[ "$fuzz_seconds" != 0 ]]; then
    echo "== Fuzz targets, ${fuzz_seconds} s each"
    fuzz=${FUZZ_BUILD_DIR:-build-fuzz}
    CC=clang CXX=clang++ cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSHADES_WERROR=ON -DSHADES_FUZZ=ON -DSHADES_BUILD_VIEW=OFF -DSHADES_BUILD_TESTS=OFF \
        -DSHADES_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$fuzz" -j "$jobs"
    SHADES_FUZZ_SECONDS=$fuzz_seconds ctest --test-dir "$fuzz" -L fuzz -j "$jobs" --output-on-failure
    cat "$fuzz"/fuzz/logs/*.summary
fi

echo "== Ordinary build"
# The run command may have made this folder without the tests and benchmarks.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHADES_WERROR=ON \
    -DSHADES_BUILD_TESTS=ON -DSHADES_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure
