#!/usr/bin/env bash
# Runs a reader of exported files and compares what it read, one
# "name #rrggbb" line a colour, with the expected list:
#   check_reads.sh EXPECTED [--sorted] [--first-line TEXT] -- COMMAND ARGS...
# --sorted compares without the order, for a reader that sorts by name;
# --first-line checks and drops a heading line that the reader prints first.
set -euo pipefail
expected=$1
shift
sorted=false
first_line=
while [[ $1 != -- ]]; do
    case $1 in
        --sorted) sorted=true ;;
        --first-line) first_line=$2; shift ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
shift

read=$("$@")
if [[ -n $first_line ]]; then
    heading=${read%%$'\n'*}
    if [[ $heading != "$first_line" ]]; then
        echo "first line: '$heading', expected '$first_line'" >&2
        exit 1
    fi
    read=${read#*$'\n'}
fi
if $sorted; then
    diff -u <(sort "$expected") <(sort <<<"$read")
else
    diff -u "$expected" - <<<"$read"
fi
echo "$(wc -l <"$expected") colours read as exported"
