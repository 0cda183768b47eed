#!/usr/bin/env bash
# Soaks the real window: 100,000 random user actions unless told otherwise,
# then checks that every widget shows what the model holds and that the
# resident memory grew by at most 1 MiB after the first tenth.
#
#   scripts/soak.sh [--platform xcb|offscreen] [--actions N] [--seed S]
#
# On xcb, the default, the window runs on an X server of its own (Xvfb) with
# a window manager, takes real X input and meets other clients that hold the
# clipboard; offscreen needs no X server. Other arguments go to the soak
# program.
set -euo pipefail
cd "$(dirname "$0")/.."

platform=xcb
if [[ ${1:-} == --platform ]]; then
    platform=${2:?"--platform needs xcb or offscreen"}
    shift 2
fi

source scripts/common.sh
build_targets -DSHADES_BUILD_TESTS=ON soak_form4_window

case "$platform" in
    xcb) exec tests/x11/run_on_xvfb.sh --wm -- "$build/soak/soak_form4_window" "$@" ;;
    offscreen)
        use_qt_platform offscreen
        exec "$build/soak/soak_form4_window" "$@"
        ;;
    *) echo "soak.sh: unknown platform $platform (xcb or offscreen)" >&2; exit 2 ;;
esac
