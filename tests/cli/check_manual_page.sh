#!/usr/bin/env bash
# Formats a manual page as man does for a UTF-8 terminal, with every warning
# on, and fails on any of them.
# Usage: check_manual_page.sh PAGE
set -euo pipefail
warnings=$(groff -man -Tutf8 -k -ww -z "$1" 2>&1)
[[ -z $warnings ]] || { echo "$warnings"; exit 1; }
