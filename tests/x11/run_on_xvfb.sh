#!/usr/bin/env bash
# Runs one command on an X server of its own: a fresh Xvfb on a free display,
# Qt's xcb platform, a private runtime folder and, with --wm, a window
# manager on the same server, so that activation, minimise and restore happen
# as on a desktop. A desktop session also has a session bus: without one,
# D-Bus clients (Qt's accessibility bridge among them) try to start one for
# the display, which depends on what the machine happens to have installed, so
# a private bus is started too, one that starts none of the machine's
# services. The server and everything started here end with the command.
#
#   run_on_xvfb.sh [--wm] [--screen WxHxD] -- command [args...]
set -euo pipefail

wm=false
screen=1280x1024x24
while [[ $# -gt 0 ]]; do
    case "$1" in
        --wm) wm=true; shift ;;
        --screen) screen=$2; shift 2 ;;
        --) shift; break ;;
        *) echo "run_on_xvfb.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ $# -gt 0 ]] || { echo "run_on_xvfb.sh: no command" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/displayfd" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <"$work/displayfd" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

mkfifo "$work/busfd"
dbus-daemon --config-file="$(dirname "$0")/../support/private_session_bus.conf" --nofork --nopidfile --print-address=3 3>"$work/busfd" \
    >"$work/bus.log" 2>&1 &
pids+=($!)
read -r -t 20 DBUS_SESSION_BUS_ADDRESS <"$work/busfd" || { cat "$work/bus.log" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS

if $wm; then
    # The system's settings without the desktop's menus: a right click on the
    # desktop offers to start a browser or a terminal and to restart or end
    # the manager, and a test's stray clicks on the desktop (a soak's, while
    # its window is minimised) chose them, so that the manager was gone for
    # the rest of the run. With no Root bindings no menu opens there.
    mkdir "$work/openbox"
    sed '/<context name="Root">/,/<\/context>/d' /etc/xdg/openbox/rc.xml >"$work/openbox/rc.xml"
    openbox --sm-disable --config-file "$work/openbox/rc.xml" >"$work/wm.log" 2>&1 &
    pids+=($!)
    # The manager is up once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi

"$@" &
command=$!
wait "$command"
