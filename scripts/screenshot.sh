#!/usr/bin/env bash
# Builds the screenshot tool and writes docs/window.png: the window after a
# palette generation, drawn on Qt's offscreen platform; docs/details.png, its
# details window showing a pressed ramp cell; docs/vision.png, its
# colour-vision window on the same palette; docs/window@2x.png,
# docs/details@2x.png and docs/vision@2x.png, the same on a screen of twice
# the usual density;
# docs/save_dialog.png, the export's save dialog under the C locale, in
# Chinese as the program shows it.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
build_targets window_screenshot save_dialog_screenshot

use_qt_platform
mkdir -p docs
"$build/tools/window_screenshot" docs/window.png docs/details.png docs/vision.png
QT_SCALE_FACTOR=2 "$build/tools/window_screenshot" docs/window@2x.png docs/details@2x.png docs/vision@2x.png
LANG=C LC_ALL=C "$build/tools/save_dialog_screenshot" docs/save_dialog.png
echo "Wrote docs/window.png, docs/details.png, docs/vision.png, their @2x pictures and docs/save_dialog.png"
