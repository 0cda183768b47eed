#!/usr/bin/env bash
# Formats a manual page as man does for a UTF-8 terminal, with every warning
# on, and fails on any of them, or when its header names another version.
# Usage: check_manual_page.sh PAGE VERSION
set -euo pipefail
page=$1 version=$2
warnings=$(groff -man -Tutf8 -k -ww -z "$page" 2>&1)
[[ -z $warnings ]] || { echo "$warnings"; exit 1; }
grep -q "^\.TH .*\"UI Shade Palette $version\"" "$page" ||
    { echo "the page's header does not name version $version: $(grep '^\.TH' "$page")"; exit 1; }
