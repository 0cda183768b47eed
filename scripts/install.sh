#!/usr/bin/env bash
# Installs what is missing, builds the program and its command line for
# release in a folder of their own (build-install/; INSTALL_BUILD_DIR names
# another) and installs them, stripped, under PREFIX (/usr/local unless
# set): as root, or through sudo. The install's record of what it put where
# (install_manifest.txt) is then root's, in a folder no other command uses.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
release=${INSTALL_BUILD_DIR:-build-install}
build_release "$release" shades shades_title_bar shades-palette shades-palette-manual
prefix=${PREFIX:-/usr/local}
install=(cmake --install "$release" --prefix "$prefix" --strip)
require_root "Installing into $prefix/" "${install[*]}"
echo "Installing into $prefix/"
"${as_root[@]}" "${install[@]}" >"$release/last-install.log" 2>&1 || {
    cat "$release/last-install.log" >&2
    echo "The install failed; its output is above and in $release/last-install.log" >&2
    exit 1
}
echo "Installed $prefix/bin/shades and $prefix/bin/shades-palette (man shades-palette)"
