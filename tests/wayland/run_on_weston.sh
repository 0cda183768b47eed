#!/usr/bin/env bash
# Runs one command on a Wayland compositor of its own: Debian's weston with
# its headless backend and software renderer, on a private runtime folder
# under a socket name of its own, with its debugging interfaces on so that
# weston-screenshooter can take real screenshots. With --x11 it is weston's
# X11 backend instead, a window on the X server of DISPLAY, so that real X
# input (xdotool) reaches the compositor's clients. The command gets Qt's
# wayland platform and no X display (its own DISPLAY in WESTON_ON_DISPLAY),
# and the compositor's size in WESTON_SIZE.
# The compositor and its clients end with the command.
#
#   run_on_weston.sh [--size WxH] [--x11] -- command [args...]
set -euo pipefail

size=1024x640
backend=headless-backend.so
while [[ $# -gt 0 ]]; do
    case "$1" in
        --size) size=$2; shift 2 ;;
        --x11) backend=x11-backend.so; shift ;;
        --) shift; break ;;
        *) echo "run_on_weston.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $# -gt 0 ]] || { echo "run_on_weston.sh: no command" >&2; exit 2; }

work=$(mktemp -d)
weston_pid= command=
cleanup() {
    [[ -n $command ]] && kill "$command" 2>/dev/null || true
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=shades-weston-$$
# --idle-time=0: the output never blanks, whatever the test takes.
weston --backend="$backend" --use-pixman --width="${size%x*}" --height="${size#*x}" \
    --socket="$socket" --idle-time=0 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [[ -S $XDG_RUNTIME_DIR/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
[[ -S $XDG_RUNTIME_DIR/$socket ]] || { echo "weston did not start:" >&2; cat "$work/weston.log" >&2; exit 1; }

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WESTON_SIZE=$size
[[ -n ${DISPLAY:-} ]] && export WESTON_ON_DISPLAY=$DISPLAY
unset DISPLAY
"$@" &
command=$!
wait "$command"
