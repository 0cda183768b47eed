#!/usr/bin/env bash
# The installed program itself on an X server where nobody holds the
# clipboard or the selection, as after a login: one middle click in the code
# box and one in Text4, then Ctrl+V in Text4 with an empty clipboard, ended
# the program on Qt 6.4. Each step is followed by a request that the program
# must answer (another program reading the clipboard it holds), which it can
# only do after it has handled the step. Last, the theme's code that a focus
# on the code box copies is read back with its line ends, code 13 alone.
#
#   real_program.sh path/to/shades     (run under run_on_xvfb.sh --wm)
set -euo pipefail
program=$1
source "$(dirname "$0")/x11_support.sh"
work=$(mktemp -d)
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
alive() { kill -0 "$pid" 2>/dev/null || { cat "$work/out.log" >&2; fail "the program ended $1"; }; }

# Waits up to five seconds for a command to succeed.
poll() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

held() { xclip -o -selection "$1" -t TARGETS >/dev/null 2>&1; }
not_held() { ! held "$1"; }
selection_is() { [[ $(xclip -o -selection "$1" 2>/dev/null) == "$2" ]]; }
clipboard_is() { selection_is clipboard "$1"; }

# Leaves the selection with nobody holding it.
drop_owner() {
    printf passing | xclip -quiet -selection "$1" -i 2>/dev/null &
    local owner=$!
    # Held is not enough: the program may still hold it from its last copy.
    poll selection_is "$1" passing || fail "xclip did not take the $1"
    kill "$owner"
    wait "$owner" 2>/dev/null || true
    poll not_held "$1" || fail "the $1 is still held"
}

# A click at a point of the window, in its own pixels.
click() { xdotool mousemove --window "$window" "$1" "$2" click "$3"; }

"$program" >"$work/out.log" 2>&1 &
pid=$!
window=$(x11_window 20 --pid "$pid") || true
[[ -n $window ]] || { cat "$work/out.log" >&2; fail "no window"; }
not_held primary || fail "the primary selection is held before the test"

# The middle click focuses the code box, whose text the focus copies.
click 50 330 2
poll clipboard_is "颜色处理结果" || { alive "after a middle click in T_CODE"; fail "no copy"; }
alive "after a middle click in T_CODE"

click 358 376 2
clipboard_is "颜色处理结果" || fail "the clipboard changed"
alive "after a middle click in Text4"

drop_owner clipboard
xdotool key ctrl+v
# Command2 writes the next theme into the code box; entering the box copies it.
click 584 404 1
click 50 330 1
poll held clipboard || { alive "after Ctrl+V in Text4"; fail "no copy of the theme"; }
alive "after Ctrl+V in Text4"

xclip -o -selection clipboard >"$work/theme"
grep -q '^qz颜色(0)=' "$work/theme" || fail "the copy is not the theme: $(head -c 80 "$work/theme")"
lines=$(tr -cd '\r' <"$work/theme" | wc -c)
[[ $lines -eq 17 ]] || fail "the theme's 17 lines arrived with $lines codes 13"
[[ $(tr -cd '\n' <"$work/theme" | wc -c) -eq 0 ]] || fail "a code 10 arrived in the theme"
alive "at the end"
echo "the program ran on: middle clicks, Ctrl+V, the focus copy read back"
