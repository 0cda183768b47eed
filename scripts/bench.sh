#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs each of them with
# repeated runs, printing the median of each figure. Pass a benchmark
# program's name (bench_model, bench_view, bench_startup, bench_notation,
# bench_palette_command, bench_contrast_repair, bench_on_x11) to run only
# that one; REPETITIONS sets how many runs make a median (15). bench_on_x11
# takes its medians over the rounds it runs itself; X11_REPETITIONS (1)
# repeats it whole.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
all=(bench_model bench_view bench_startup bench_notation bench_palette_command bench_contrast_repair bench_on_x11)
programs=("$@")
[[ ${#programs[@]} -eq 0 ]] && programs=("${all[@]}")

# bench_on_x11 runs the program on an X server of its own under a window
# manager, which the tests' packages bring.
options=(-DSHADES_BUILD_BENCHMARKS=ON)
[[ " ${programs[*]} " == *" bench_on_x11 "* ]] && options+=(-DSHADES_BUILD_TESTS=ON)
build_targets "${options[@]}" "${programs[@]}"

for program in "${programs[@]}"; do
    uptime
    if [[ $program == bench_on_x11 ]]; then
        # Room for two windows of the program's size side by side.
        tests/x11/run_on_xvfb.sh --wm --screen 1600x1200x24 -- "$build/bench/$program" \
            --benchmark_repetitions="${X11_REPETITIONS:-1}"
    else
        # The other window benchmarks run on Qt's offscreen platform with a
        # private runtime folder.
        (use_qt_platform && "$build/bench/$program" --benchmark_repetitions="${REPETITIONS:-15}" \
            --benchmark_report_aggregates_only=true)
    fi
done
