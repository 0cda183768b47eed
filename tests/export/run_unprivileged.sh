#!/usr/bin/env bash
# Runs a test program as an ordinary user, where permissions bind: as root a
# read-only folder is writable. The user has a second group ("users"), so
# that a test can own a file in a group other than the one new files get.
# The program, and the programs that SHADES_PALETTE and SHADES_SLOW_WRITE
# name, are copied out of the build tree, which that user may not be able to
# reach.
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
for variable in SHADES_PALETTE SHADES_SLOW_WRITE; do
    if [[ -n ${!variable:-} ]]; then
        cp "${!variable}" "$copy/"
        chmod 755 "$copy/$(basename "${!variable}")"
        export "$variable=$copy/$(basename "${!variable}")"
    fi
done
second_group=$(getent group users | cut -d: -f3)
TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --groups="${second_group:-100}" \
    "$copy/$(basename "$program")" "$@"
