#!/usr/bin/env bash
# Soaks the real window on Qt's offscreen platform: 100,000 random user
# actions unless told otherwise, then checks that every widget shows what the
# model holds and that the resident memory grew by at most 1 MiB after the
# first tenth. Arguments go to the soak program (--actions N, --seed S).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target soak_form4_window

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
exec "$build/soak/soak_form4_window" "$@"
