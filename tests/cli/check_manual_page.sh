#!/usr/bin/env bash
# Formats a manual page as man does for a UTF-8 terminal, with every warning
# on, and fails on any of them, or when a header names another version; and
# as man does under the C locale (ASCII), where it must say, without a
# warning, how to read it in a UTF-8 locale.
# Usage: check_manual_page.sh PAGE VERSION
set -euo pipefail
page=$1 version=$2
warnings=$(groff -man -Tutf8 -k -ww -z "$page" 2>&1)
[[ -z $warnings ]] || { echo "$warnings"; exit 1; }
headers=$(grep '^\.TH' "$page")
! grep -v "\"UI Shade Palette $version\"" <<<"$headers" ||
    { echo "a header of the page does not name version $version"; exit 1; }
ascii=$(groff -man -Tascii -k -ww "$page" 2>&1)
grep -q 'LANG=C.UTF-8 man shades-palette' <<<"$ascii" && ! grep -q warning <<<"$ascii" ||
    { echo "under the C locale the page does not say how to read it:"; echo "$ascii"; exit 1; }
