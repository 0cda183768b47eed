#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from its seeds: the
# second argument names their folders, separated by ":".
# New inputs go to a working corpus in the build folder, never into the seeds;
# an input that breaks a contract is saved under artifacts/ and fails the run.
# SHADES_FUZZ_SECONDS sets the time (60 unless set); arguments after the
# first three are further libFuzzer options. The target's log and a one-line
# summary of how much it ran go to logs/.
set -euo pipefail
fuzzer=$1
IFS=: read -ra seeds <<<"$2"
work=$3
shift 3
name=$(basename "$fuzzer")

mkdir -p "$work/corpus/$name" "$work/artifacts" "$work/logs"
status=0
"$fuzzer" -max_total_time="${SHADES_FUZZ_SECONDS:-60}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/$name-" "$@" "$work/corpus/$name" "${seeds[@]}" \
    2>&1 | tee "$work/logs/$name.log" || status=$?
runs=$(grep -E '^Done [0-9]+ runs' "$work/logs/$name.log" || echo "stopped early")
echo "$name: $runs, corpus of $(find "$work/corpus/$name" "${seeds[@]}" -type f | wc -l) inputs" \
    >"$work/logs/$name.summary"
exit "$status"
