#!/usr/bin/env bash
# Installs what is missing, builds the program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
build_targets shades

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "There is no display to open the window on; run it under a virtual one instead: xvfb-run -a $build/app/shades" >&2
    exit 1
fi
exec "$build/app/shades"
