#!/usr/bin/env bash
# Installs what is missing, builds everything warning-free and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHADES_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# The window tests run on Qt's offscreen platform with a private runtime folder.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure
