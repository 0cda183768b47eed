#!/usr/bin/env bash
# Soaks the real window on Qt's offscreen platform: 100,000 random user
# actions unless told otherwise, then checks that every widget shows what the
# model holds and that the resident memory grew by at most 1 MiB after the
# first tenth. Arguments go to the soak program (--actions N, --seed S).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
build_targets soak_form4_window

use_qt_platform "${QT_QPA_PLATFORM:-offscreen}"
exec "$build/soak/soak_form4_window" "$@"
