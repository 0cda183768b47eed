#!/usr/bin/env bash
# Builds the screenshot tool and writes docs/window.png: the window after a
# palette generation, drawn on Qt's offscreen platform; and docs/window@2x.png,
# the same on a screen of twice the usual density.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target window_screenshot

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p docs
"$build/tools/window_screenshot" docs/window.png
QT_SCALE_FACTOR=2 "$build/tools/window_screenshot" docs/window@2x.png
echo "Wrote docs/window.png and docs/window@2x.png"
