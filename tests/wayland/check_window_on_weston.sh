#!/usr/bin/env bash
# The window on a real Wayland compositor (weston, tests/wayland/run_on_weston.sh):
# it opens there as a native Wayland window with the launcher's application
# id and a fixed size, its client area is the X11 window's (Xvfb, xcb)
# pixel for pixel in weston's own screenshot, and its title bar holds two
# buttons, minimise and close. The same reading of Qt's own title bar finds
# its three buttons, which shows that the reading sees a maximise button
# where one is drawn.
#
#   check_window_on_weston.sh SHADES APP_ID
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# Runs the program, waits until its window is on the screen and stays the
# same, and writes the client area to the file (run on an X server).
capture_x11() {
    local shades=$1 out=$2 pid id previous= stable=0
    "$shades" 2>"$out.stderr" &
    pid=$!
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [[ -n $id ]] && break
        sleep 0.05
    done
    [[ -n ${id:-} ]] || { echo "no window on X11"; kill "$pid"; exit 1; }
    # Taken again until three captures in a row agree: the first frames may
    # still be on their way.
    for i in $(seq 100); do
        import -window "$id" "ppm:$out.$i" 2>/dev/null || true
        if [[ -n $previous && -s $out.$i ]] && cmp -s "$previous" "$out.$i"; then
            stable=$((stable + 1))
            if [[ $stable -ge 2 ]]; then
                mv "$out.$i" "$out"
                break
            fi
        else
            stable=0
        fi
        previous=$out.$i
        sleep 0.1
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [[ -f $out ]] || { echo "the window on X11 never settled"; exit 1; }
}

# Runs the program with the environment given, takes screenshots of the
# compositor's output until the client area shows in one, and writes what
# window_in_screenshot.py read from it (run on the compositor).
find_on_weston() {
    local shades=$1 client=$2 out=$3 pid shot result=
    shift 3
    mkdir -p "$out.shots"
    env "$@" "$shades" 2>"$out.stderr" &
    pid=$!
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended on weston"; cat "$out.stderr"; exit 1; }
        (cd "$out.shots" && weston-screenshooter >/dev/null 2>&1) || true
        shot=$(ls -t "$out.shots"/*.png 2>/dev/null | head -1)
        if [[ -n $shot ]] && result=$("$here/window_in_screenshot.py" "$shot" "$client"); then
            break
        fi
        result=
        rm -f "$out.shots"/*.png
        sleep 0.1
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "${result:-not found}" >"$out"
}

case "${1:-}" in
    --capture-x11) shift; capture_x11 "$@"; exit ;;
    --find-on-weston) shift; find_on_weston "$@"; exit ;;
esac

shades=$(realpath "$1")
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

"$here/../x11/run_on_xvfb.sh" -- bash "$0" --capture-x11 "$shades" "$work/x11.ppm"
"$here/run_on_weston.sh" -- bash "$0" --find-on-weston "$shades" "$work/x11.ppm" "$work/own" \
    WAYLAND_DEBUG=1
"$here/run_on_weston.sh" -- bash "$0" --find-on-weston "$shades" "$work/x11.ppm" "$work/qt" \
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
min=$(grep -oE 'xdg_toplevel@[0-9]+\.set_min_size\([0-9]+, [0-9]+\)' "$protocol" | tail -1 | grep -oE '\(.*\)')
max=$(grep -oE 'xdg_toplevel@[0-9]+\.set_max_size\([0-9]+, [0-9]+\)' "$protocol" | tail -1 | grep -oE '\(.*\)')
echo "Toplevel size limits: min $min, max $max"
[[ -n $min && $min == "$max" && $min != "(0, 0)" ]] || fail "the toplevel is not of a fixed size"
warnings=$(grep -v '^\[' "$protocol" || true)
[[ -z $warnings ]] || echo "The program said on weston: $warnings"

exit $failed
