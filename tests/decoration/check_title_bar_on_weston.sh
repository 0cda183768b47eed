#!/usr/bin/env bash
# The window's title bar on weston, used with real input: weston's X11
# backend on an Xvfb of its own (tests/wayland/run_on_weston.sh --x11), the
# pointer moved and clicked with xdotool on weston's window. A drag of the
# title moves the window by the drag, the minimise button minimises it (it
# asks the compositor, and the window leaves the screen), and the close
# button ends the program normally. The first program also sees the X
# server, as programs in a Wayland session with XWayland do, and no platform
# named: its window must open on the compositor all the same.
#
#   check_title_bar_on_weston.sh SHADES
set -euo pipefail
here=$(cd "$(dirname "$0")/../wayland" && pwd)
source "$here/weston_support.sh"

# The title bar's layout (decoration/title_bar.cpp): its height, the frame
# around the client area, and the buttons' centres from the frame's right
# edge.
title_height=30
border=3
close_from_right=17
minimise_from_right=40

# The pointer on the X server that shows weston, in the compositor's
# coordinates.
pointer() {
    DISPLAY=$WESTON_ON_DISPLAY xdotool "$@"
}

# Waits until the program has said the protocol request to the compositor.
said() {
    local file=$1 request=$2
    for _ in $(seq 100); do
        grep -qF "$request" "$file" && return 0
        sleep 0.05
    done
    return 1
}

# On the compositor: drags, minimises and closes, printing one line per
# finding.
drive() {
    local shades=$1 client=$2 work=$3 pid x y width reading moved=no gone=no status=none
    width=$(identify -format '%w' "$client")
    # The pointer stays off the window while it is read, so that neither
    # the cursor nor a hover shows in the client area.
    pointer mousemove 1 1

    env -u QT_QPA_PLATFORM DISPLAY="$WESTON_ON_DISPLAY" WAYLAND_DEBUG=1 \
        "$shades" 2>"$work/first.protocol" &
    pid=$!
    read -r _ x y _ < <(find_window "$pid" "$client" "$work/shots") || true
    if [[ -z ${x:-} ]]; then
        echo "window: not on the compositor"
        kill "$pid"
        return
    fi
    echo "window: on the compositor"
    # Press on the title, move in steps, release, and take the pointer
    # out of the way of the screenshot.
    pointer mousemove $((x + 100)) $((y - title_height / 2)) mousedown 1
    for _ in 1 2 3 4 5; do
        pointer mousemove_relative -- 10 8
        sleep 0.05
    done
    pointer mouseup 1 mousemove 1 1
    for _ in $(seq 50); do
        reading=$(find_window "$pid" "$client" "$work/shots")
        [[ $reading == "found $((x + 50)) $((y + 40)) "* ]] && { moved=yes; break; }
        sleep 0.1
    done
    echo "dragged by (50, 40): moved $moved (${reading% buttons*})"
    x=$((x + 50)) y=$((y + 40))

    local right=$((x + width + border))
    pointer mousemove $((right - minimise_from_right)) $((y - title_height / 2)) click 1
    pointer mousemove 1 1
    said "$work/first.protocol" "set_minimized()" && echo "minimise: asked" ||
        echo "minimise: not asked"
    for _ in $(seq 50); do
        rm -f "$work/shots"/*.png
        (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || true
        if ! "$here/window_in_screenshot.py" "$work/shots/"*.png "$client" >/dev/null; then
            gone=yes
            break
        fi
        sleep 0.1
    done
    echo "minimise: left the screen $gone"
    kill "$pid"
    wait "$pid" 2>/dev/null || true

    # shellcheck disable=SC2046 # one word per option
    env $(wayland_exit_options) "$shades" 2>"$work/second.stderr" &
    pid=$!
    read -r _ x y _ < <(find_window "$pid" "$client" "$work/shots")
    right=$((x + width + border))
    pointer mousemove $((right - close_from_right)) $((y - title_height / 2)) click 1
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
    else
        status=0
        wait "$pid" || status=$?
    fi
    echo "close: ended with status $status"
    [[ $status == 0 ]] || cat "$work/second.stderr"
}

case "${1:-}" in
    --capture-x11) shift; capture_x11_client "$@"; exit ;;
    --drive) shift; drive "$@"; exit ;;
esac

shades=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/../x11/run_on_xvfb.sh" -- bash "$0" --capture-x11 "$shades" "$work/x11.ppm"
"$here/../x11/run_on_xvfb.sh" -- "$here/run_on_weston.sh" --x11 -- \
    bash "$0" --drive "$shades" "$work/x11.ppm" "$work" | tee "$work/findings"

failed=0
for expected in "window: on the compositor" "moved yes" "minimise: asked" "minimise: left the screen yes" \
    "close: ended with status 0"; do
    grep -qF "$expected" "$work/findings" || { echo "FAIL: expected \"$expected\""; failed=1; }
done
exit $failed
