#!/usr/bin/env bash
# Installs what is missing, builds the program and its command line with its
# manual page, and opens the window. Where there is no display, the program
# itself says so in one sentence and ends with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/common.sh
build_targets shades shades-palette shades-palette-manual
exec "$build/app/shades"
