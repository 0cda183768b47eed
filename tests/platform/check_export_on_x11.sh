#!/usr/bin/env bash
# On a real X server with a window manager, as a user does it with real X
# input: theme 1 shown from the keyboard (Tab to "颜色风格", Space), then one
# export after another through Ctrl+S and the save dialog, each with a type
# chosen in the dialog's type list (Down in it) and a name typed or left as
# offered. Each file must stand under the name that the table gives and hold
# what shades-palette prints for theme 1 in the table's format. The dialog
# opens in the documents folder while there is one, else home, and after an
# export in that export's folder.
# Usage: check_export_on_x11.sh SHADES SHADES_PALETTE (on an X server: run_on_xvfb.sh --wm)
set -uo pipefail
shades=$1 palette=$2
source "$(dirname "$0")/../x11/x11_support.sh"

work=$(mktemp -d)
# The user's own folders and settings are the test's.
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME" "$work/elsewhere"
cd "$work" || exit 1
pid=
stop() { [[ -z $pid ]] || { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }; pid=; }
trap 'stop; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/shades.log"; exit 1; }

start() {
    "$shades" >"$work/shades.log" 2>&1 &
    pid=$!
    window=$(x11_window 20 --pid "$pid" --name '^Form1$')
    [[ -n $window ]] || fail "the window did not show"
    xdotool windowactivate --sync "$window"
    xdotool key --delay 50 Tab space
}

# export_as TYPED DOWNS: Ctrl+S; DOWNS steps down the type list from the first
# type (the dialog's focus starts in the name box, one Tab from the list);
# then the name typed over the offered one, unless TYPED is empty; Enter.
export_as() {
    local typed=$1 downs=$2
    xdotool key ctrl+s
    dialog=$(x11_window 20 --name '^导出调色板$')
    [[ -n $dialog ]] || fail "Ctrl+S opened no dialog titled 导出调色板"
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    if ((downs > 0)); then
        xdotool key Tab
        for _ in $(seq "$downs"); do xdotool key --delay 30 Down; done
        xdotool key shift+Tab
    fi
    if [[ -n $typed ]]; then
        xdotool key ctrl+a
        xdotool type --delay 20 "$typed"
    fi
    xdotool key Return
}

# expect FILE FORMAT: FILE appears and holds theme 1 in FORMAT.
expect() {
    local file=$1 format=$2
    for _ in $(seq 100); do
        [[ -s $file ]] && break
        sleep 0.1
    done
    [[ -s $file ]] || fail "no $file: $(cd "$work" && find . -type f -not -name shades.log)"
    "$palette" --theme 1 --format "$format" --output "$work/expected" ||
        fail "shades-palette failed"
    cmp -s "$file" "$work/expected" || fail "$file does not hold theme 1 as $format"
    rm "$file"
}

start
# Types in the list's order: 0 gpl, 1 css, 2 tokens, 3 ase, 4 code text.
# typed name         downs  file (in home)                 format
table=(
    ""               0      "配色方案 1.gpl"               gpl
    ""               2      "配色方案 1.tokens.json"       json
    ""               4      "配色方案 1.txt"               code
    x.css            2      x.css                          css
    x.txt            0      x.txt                          code
    x.tokens.json    3      x.tokens.json                  json
    X.GPL            1      X.GPL                          gpl
    x.ase            4      x.ase                          ase
    plain            1      plain.css                      css
    my.palette       2      my.palette.tokens.json         json
)
for ((i = 0; i < ${#table[@]}; i += 4)); do
    export_as "${table[i]}" "${table[i + 1]}"
    expect "$HOME/${table[i + 2]}" "${table[i + 3]}"
done

# A path typed elsewhere; the next dialog opens there.
export_as "$work/elsewhere/first.css" 0
expect "$work/elsewhere/first.css" css
export_as next 0
expect "$work/elsewhere/next.gpl" gpl

# A new run with a documents folder opens there, the palette's title offered.
stop
mkdir "$HOME/Documents"
start
export_as "" 0
expect "$HOME/Documents/配色方案 1.gpl" gpl
echo "every typed name and type gave its file and format"
