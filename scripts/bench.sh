#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs each of them with
# repeated runs, printing the median of each figure. Pass a benchmark
# program's name (bench_model, bench_view, bench_startup, bench_notation,
# bench_palette_command, bench_contrast_repair) to run only that one;
# REPETITIONS sets how many runs make a median (15).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
build_targets -DSHADES_BUILD_BENCHMARKS=ON bench_model bench_view bench_startup bench_notation bench_palette_command bench_contrast_repair

# The window benchmarks run on Qt's offscreen platform with a private runtime folder.
use_qt_platform

programs=("$@")
[[ ${#programs[@]} -eq 0 ]] && programs=(bench_model bench_view bench_startup bench_notation bench_palette_command bench_contrast_repair)
for program in "${programs[@]}"; do
    "$build/bench/$program" --benchmark_repetitions="${REPETITIONS:-15}" \
        --benchmark_report_aggregates_only=true
done
