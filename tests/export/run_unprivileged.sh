#!/usr/bin/env bash
# Runs a test program as an ordinary user, where permissions bind: as root a
# read-only folder is writable. The program is copied out of the build tree,
# which that user may not be able to reach.
set -euo pipefail
program=$1
shift
if [[ $(id -u) -ne 0 ]]; then
    exec "$program" "$@"
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$program" "$copy/"
chmod 755 "$copy" "$copy/$(basename "$program")"
TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$copy/$(basename "$program")" "$@"
