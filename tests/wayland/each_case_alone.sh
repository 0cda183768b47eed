#!/usr/bin/env bash
# Runs each case of a GoogleTest program in a process of its own:
#   each_case_alone.sh PROGRAM [ARGS...]
# Qt 6.4's Wayland client, when one process makes and ends one whole window
# after another on the same compositor, now and then releases a proxy it no
# longer holds (libwayland's assertion in wl_proxy_unref); a user's program
# makes its window once. The cases share the compositor and the session bus.
# Fails when any case fails, or when the program lists none.
set -euo pipefail
program=$1
shift

cases=()
suite=
while IFS= read -r line; do
    if [[ $line != " "* ]]; then
        suite=$line
    else
        line=${line#  }
        cases+=("$suite${line%%  #*}")
    fi
done < <("$program" --gtest_list_tests "$@" | grep -v '^Running main()')
[[ ${#cases[@]} -gt 0 ]] || { echo "each_case_alone: $program lists no cases" >&2; exit 1; }

failed=()
for name in "${cases[@]}"; do
    "$program" "$@" --gtest_filter="$name" || failed+=("$name")
done
echo "${#cases[@]} cases, each in a process of its own; ${#failed[@]} failed${failed:+: ${failed[*]}}"
[[ ${#failed[@]} -eq 0 ]]
