#!/usr/bin/env bash
# The window on a real Wayland compositor (weston's headless backend,
# tests/wayland/run_on_weston.sh): it opens there as a native Wayland window
# with the launcher's application id and a fixed size, its client area is
# the X11 window's (Xvfb, xcb) pixel for pixel in weston's own screenshot,
# and its title bar holds two buttons, minimise and close. The same reading
# of Qt's own title bar finds its three buttons, which shows that the
# reading sees a maximise button where one is drawn.
#
#   check_window_on_weston.sh SHADES APP_ID
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/weston_support.sh"

# On the compositor: runs the program with the environment given and writes
# what the screenshot showed to OUT, the program's standard error beside it.
read_on_weston() {
    local shades=$1 client=$2 out=$3 pid
    shift 3
    env "$@" "$shades" 2>"$out.stderr" &
    pid=$!
    find_window "$pid" "$client" "$out.shots" >"$out" || echo "not found" >"$out"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

case "${1:-}" in
    --capture-x11) shift; capture_x11_client "$@"; exit ;;
    --read-on-weston) shift; read_on_weston "$@"; exit ;;
esac

shades=$(realpath "$1")
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$here/../x11/run_on_xvfb.sh" -- bash "$0" --capture-x11 "$shades" "$work/x11.ppm"
"$here/run_on_weston.sh" -- bash "$0" --read-on-weston "$shades" "$work/x11.ppm" "$work/own" \
    WAYLAND_DEBUG=1
"$here/run_on_weston.sh" -- bash "$0" --read-on-weston "$shades" "$work/x11.ppm" "$work/qt" \
    QT_WAYLAND_DECORATION=bradient

own=$(cat "$work/own")
qt=$(cat "$work/qt")
echo "X11 client area: $(identify -format '%wx%h' "$work/x11.ppm")"
echo "On weston, the program's title bar: $own"
echo "On weston, Qt's own title bar: $qt"

# "found X Y buttons N title yes|no"
read -r -a reading <<<"$own"
[[ ${reading[0]} == found ]] || fail "the X11 client area is not in weston's screenshot pixel for pixel"
[[ ${reading[4]:-} == 2 ]] || fail "the title bar holds ${reading[4]:-no} buttons, not minimise and close"
[[ ${reading[6]:-} == yes ]] || fail "the title bar shows no title"
read -r -a reading <<<"$qt"
[[ ${reading[0]} == found && ${reading[4]:-} == 3 ]] ||
    fail "Qt's own title bar did not read as three buttons: $qt"

# The conversation with the compositor (WAYLAND_DEBUG): a native xdg
# toplevel, named by the application id, as small as it is large.
protocol=$work/own.stderr
grep -qF "set_app_id(\"$app_id\")" "$protocol" || fail "the toplevel does not carry the id $app_id"
size_limit() {
    grep -oE "xdg_toplevel@[0-9]+\.set_$1_size\([0-9]+, [0-9]+\)" "$protocol" | tail -1 |
        grep -oE '\(.*\)' || true
}
min=$(size_limit min)
max=$(size_limit max)
echo "Toplevel size limits: min $min, max $max"
[[ -n $min && $min == "$max" && $min != "(0, 0)" ]] || fail "the toplevel is not of a fixed size"
warnings=$(grep -v '^\[' "$protocol" || true)
[[ -z $warnings ]] || echo "The program said on weston: $warnings"

exit $failed
