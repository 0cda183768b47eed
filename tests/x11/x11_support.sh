# Sourced by the shell tests that drive a program on an X server.

# x11_window SECONDS SEARCH...: prints the first visible window that
# `xdotool search --onlyvisible SEARCH...` finds within SECONDS. xdotool gives
# up on the whole search when a window it is looking at goes away under it
# (BadWindow), as the program's short-lived windows do while it starts and
# while dialogs open and close, so each search is tried again until the time
# is up.
x11_window() {
    local seconds=$1 found
    shift
    local deadline=$((SECONDS + seconds))
    while ((SECONDS < deadline)); do
        found=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1) || true
        if [[ -n $found ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.05
    done
    return 1
}
