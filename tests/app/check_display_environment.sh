#!/usr/bin/env bash
# What the program says and does at start-up, in the surroundings a new user
# may start it in: no display, a display where no server answers, a Wayland
# socket nobody listens on, a platform that needs no display, and a live X
# server (tests/x11/run_on_xvfb.sh) with no runtime folder, under which it
# starts and prints nothing. A program still running after a second (the
# window open) ends through `timeout`, with its status 124.
#
#   check_display_environment.sh SHADES
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../wayland/weston_support.sh"
shades=$(realpath "$1")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's own runtime folders go here too.
export TMPDIR=$work
runtime=$work/runtime
mkdir -m 700 "$runtime"

# A display number on which no X server runs: neither its socket nor its
# lock file exists.
dead=2000
while [[ -e /tmp/.X11-unix/X$dead || -e /tmp/.X$dead-lock ]]; do dead=$((dead + 1)); done
# A Wayland socket that nobody listens on any more, as a compositor that
# died leaves it.
python3 -c 'import socket, sys; s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.close()' \
    "$runtime/stale-0"

advice="可以在虚拟显示器上运行：xvfb-run -a $shades"
failed=0

# check NAME STATUS EXPECTED_STDERR -- command...
check() {
    local name=$1 status=$2 expected=$3
    shift 4
    local actual=0
    "$@" >"$work/out" 2>"$work/err" || actual=$?
    local said
    said=$(cat "$work/out" "$work/err")
    if [[ $actual != "$status" || $said != "$expected" ]]; then
        echo "FAIL: $name: status $actual (expected $status), said:"
        echo "  ${said:-(nothing)}"
        echo "expected:"
        echo "  ${expected:-(nothing)}"
        failed=1
    else
        echo "ok: $name"
    fi
}
bare=(env -i PATH=/usr/bin:/bin TMPDIR="$TMPDIR")
running=(timeout 1)

check "no display" 1 "没有可以打开窗口的显示器；$advice" -- \
    "${bare[@]}" "$shades"
check "an X display where no server answers" 1 "显示器 :$dead 没有应答；$advice" -- \
    "${bare[@]}" DISPLAY=":$dead" "$shades"
check "a dead X display and a Wayland socket nobody listens on" 1 \
    "显示器 :$dead、stale-0 没有应答；$advice" -- \
    "${bare[@]}" DISPLAY=":$dead" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=stale-0 "$shades"
check "Wayland asked for, no compositor" 1 \
    "显示器 wayland-0 没有应答；可以在虚拟显示器上运行：QT_QPA_PLATFORM=xcb xvfb-run -a $shades" -- \
    "${bare[@]}" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" "$shades"
# A machine with only the program installed, no xvfb-run on its PATH.
check "no display, and no xvfb-run" 1 \
    "没有可以打开窗口的显示器；安装 xvfb 软件包后，可以在虚拟显示器上运行：xvfb-run -a $shades" -- \
    env -i PATH="$work/empty" TMPDIR="$TMPDIR" "$shades"
check "the offscreen platform needs no display" 124 "" -- \
    "${bare[@]}" QT_QPA_PLATFORM=offscreen "${running[@]}" "$shades"
check "-platform offscreen over a dead display" 124 "" -- \
    "${bare[@]}" DISPLAY=":$dead" "${running[@]}" "$shades" -platform offscreen
check "a live X server and no runtime folder" 124 "" -- \
    "$here/../x11/run_on_xvfb.sh" -- env -u XDG_RUNTIME_DIR ASAN_OPTIONS="$(x11_asan_options)" \
    "${running[@]}" "$shades"

exit $failed
