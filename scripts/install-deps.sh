#!/usr/bin/env bash
# Installs the Debian packages that building and running need and, with
# --tests, what the tests need too, with the npm packages that the consumers
# tests read exported files with; only what is missing. Runs apt as root, or
# through sudo. apt's own output goes to a log, which is kept and shown only
# when apt fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

with_tests=false
[[ "${1:-}" == --tests ]] && with_tests=true

# What building, packaging and running the program need, a virtual display
# for a machine without one included.
packages=(
    cmake g++ make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    qt6-base-dev libgl-dev libqt6svg6 libxcb1-dev
    qt6-wayland qt6-wayland-dev
    fonts-liberation2 fonts-noto-cjk qt6-translations-l10n
    desktop-file-utils appstream dpkg-dev file
    groff-base man-db bsdutils
    xvfb xauth libx11-dev libxtst-dev libxdamage-dev
)
# What the tests need besides: the fuzzing compiler, memcheck, X clients and
# a window manager, a Wayland compositor, a private session bus with a
# stand-in for the desktop portal, and the real programs that read the
# exported files (GIMP the palette, Chromium the style sheet) or measure the
# colours (colorspacious the colour-vision simulation, Chromium's too).
# Chromium run by an ordinary user sandboxes itself in user namespaces, which
# a chroot or a container may not give; its setuid sandbox then serves.
if $with_tests; then
    packages+=(
        clang libclang-rt-14-dev valgrind
        x11-utils xdotool xclip openbox
        weston imagemagick python3
        dbus-daemon python3-dbus python3-gi
        gimp chromium chromium-sandbox python3-colorspacious
    )
    # The consumers tests read exported files with npm packages; a machine
    # that already has Node.js from elsewhere keeps it.
    if ! command -v npm >/dev/null; then
        packages+=(nodejs npm)
    fi
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

# Without root, and without a sudo that lets this account install, says what
# to do instead, as the last thing the calling script prints.
ask_for_root() {
    {
        echo
        echo "Some packages that this needs are missing, and installing them needs root: run the command below as root (or ask the machine's administrator to), then run this script again."
        echo "  Missing: ${missing[*]}"
        echo "  As root: apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
    } >&2
    exit 1
}

# Runs one apt step with its output in the log; on failure shows the log's
# end, keeps the log and stops.
apt_step() {
    if ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$@" </dev/null 2>&1 |
        without_addresses "${hosts[@]}" >>"$log"; then
        echo "apt failed ($*); the end of its output (all of it in $log):" >&2
        tail -n 30 "$log" | sed 's/^/  | /' >&2
        exit 1
    fi
}

if [[ ${#missing[@]} -gt 0 ]]; then
    find_root || ask_for_root
    mapfile -t hosts < <(apt_hosts)
    log=$(mktemp "${TMPDIR:-/tmp}/shades-install-deps.XXXXXX.log")
    echo "Installing ${#missing[@]} Debian packages and what they need"
    echo "  updating the package lists"
    apt_step apt-get update
    echo "  installing: ${missing[*]}"
    apt_step apt-get install -y --no-install-recommends "${missing[@]}"
    echo "  installed"
    rm -f "$log"
fi

if $with_tests; then
    tests/export/consumers/install.sh
fi
