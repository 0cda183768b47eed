#!/usr/bin/env bash
# On a real X server with a window manager, as a user does it with real X
# input: theme 1 shown from the keyboard (Tab to "颜色风格", Space), Ctrl+S, a
# file name typed into the save dialog, Enter. The file must hold what
# shades-palette prints for that theme.
# Usage: check_export_on_x11.sh SHADES SHADES_PALETTE (on an X server: run_on_xvfb.sh --wm)
set -uo pipefail
shades=$1 palette=$2

work=$(mktemp -d)
# The dialog remembers its folders among the user's settings: these are the
# test's own, and it starts in the folder the program runs in.
export XDG_CONFIG_HOME=$work/config
cd "$work" || exit 1
"$shades" >"$work/shades.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/shades.log"; exit 1; }

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Form1$' | head -1)
[[ -n $window ]] || fail "the window did not show"
xdotool windowactivate --sync "$window"
xdotool key --delay 50 Tab space
xdotool key ctrl+s
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^导出调色板$' | head -1)
[[ -n $dialog ]] || fail "Ctrl+S opened no dialog titled 导出调色板"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 20 theme.gpl
xdotool key Return

for _ in $(seq 100); do
    [[ -s $work/theme.gpl ]] && break
    sleep 0.1
done
[[ -s $work/theme.gpl ]] || fail "no file written: $(ls -A "$work")"
"$palette" --theme 1 --format gpl >"$work/expected.gpl" || fail "shades-palette failed"
cmp "$work/theme.gpl" "$work/expected.gpl" || {
    diff "$work/expected.gpl" "$work/theme.gpl" | head -20
    fail "the window's file is not what shades-palette prints for theme 1"
}
echo "exported theme 1 as shades-palette prints it"
