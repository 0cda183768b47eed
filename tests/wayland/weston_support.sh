# Shared by the tests that run the window on weston; sourced, never run.
# Needs `here`, the folder of this file.
source "$(dirname "${BASH_SOURCE[0]}")/../x11/x11_support.sh"

# On X11, Qt's xcb platform has libxkbcommon-x11 copy the keymap's names
# with strndup from buffers that are not NUL-terminated, which
# AddressSanitizer's strict string checks report as an overflow inside that
# library. The program's own code is checked all the same.
x11_asan_options() {
    echo "${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
}

# The sanitizers' options for a program that ends normally on Wayland: the
# leaks of Qt's Wayland platform itself are suppressed (qt_wayland.lsan.supp),
# which needs the whole stack of each allocation, through libraries built
# without frame pointers too.
wayland_exit_options() {
    echo "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
        "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/qt_wayland.lsan.supp"
}

# Runs the program on the X server of DISPLAY, waits until its window is on
# the screen and stays the same, and writes its client area to OUT (a PPM).
#   capture_x11_client SHADES OUT
capture_x11_client() {
    local shades=$1 out=$2 pid id= previous= stable=0 i
    ASAN_OPTIONS=$(x11_asan_options) "$shades" 2>"$out.stderr" &
    pid=$!
    id=$(x11_window 10 --pid "$pid") || { echo "no window on X11"; kill "$pid"; return 1; }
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
    rm -f "$out".[0-9]*
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    [[ -f $out ]] || { echo "the window on X11 never settled"; return 1; }
}

# Takes screenshots of the compositor's output (weston-screenshooter, in the
# folder DIR) while the program PID runs, until the client area CLIENT shows
# in one; prints what window_in_screenshot.py read from it ("found X Y …"),
# or fails after 15 seconds.
#   find_window PID CLIENT DIR
find_window() {
    local pid=$1 client=$2 dir=$3 shot result end=$((SECONDS + 15))
    mkdir -p "$dir"
    while [[ $SECONDS -lt $end ]]; do
        kill -0 "$pid" 2>/dev/null || { echo "the program ended on weston" >&2; return 1; }
        rm -f "$dir"/*.png
        (cd "$dir" && weston-screenshooter >/dev/null 2>&1) || true
        shot=$(ls -t "$dir"/*.png 2>/dev/null | head -1)
        if [[ -n $shot ]] && result=$("$here/window_in_screenshot.py" "$shot" "$client"); then
            echo "$result"
            return 0
        fi
        sleep 0.1
    done
    echo "the client area never showed on weston" >&2
    return 1
}
