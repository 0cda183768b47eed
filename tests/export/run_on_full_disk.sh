#!/usr/bin/env bash
# Runs a test program with SHADES_FULL_DISK naming a folder on a file system
# of its own that holds only 64 KiB, mounted in a private mount namespace
# that ends with the program. Exits 77 (skipped) where no namespace can be
# made (an ordinary user).
set -euo pipefail
folder=$(mktemp -d)
trap 'rmdir "$folder"' EXIT
if ! unshare --mount --propagation private true 2>/dev/null; then
    echo "no private mount namespace here: skipped" >&2
    exit 77
fi
unshare --mount --propagation private -- sh -c '
    mount -t tmpfs -o size=64k,mode=0700 shades-full-disk "$1" || exit 1
    shift
    SHADES_FULL_DISK=$0 exec "$@"
' "$folder" "$folder" "$@"
