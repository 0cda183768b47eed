#!/usr/bin/env bash
# Installs the npm packages that the consumers tests run, exactly as
# package-lock.json pins them, into node_modules beside it; only when they
# are missing or the lock has changed since. The tests never reach a
# registry themselves: with --check this only says whether the installed
# packages are the locked ones.
set -euo pipefail
cd "$(dirname "$0")"

# The lock the installed tree was made from, kept inside it.
stamp=node_modules/.installed-from-lock.json
if cmp -s package-lock.json "$stamp"; then
    exit 0
fi
if [[ "${1:-}" == --check ]]; then
    echo "The npm packages of $(pwd) are missing or older than package-lock.json: run scripts/install-deps.sh --tests" >&2
    exit 1
fi

registry=$(npm config get registry 2>/dev/null || echo "the configured one")
log=$(mktemp "${TMPDIR:-/tmp}/shades-npm-ci.XXXXXX.log")
echo "Installing the npm packages that the consumers tests use, from the npm registry ($registry)"
if ! npm ci --ignore-scripts --no-audit --no-fund >"$log" 2>&1 </dev/null; then
    echo "npm could not install the packages from the npm registry ($registry); is it reachable from this machine? The end of npm's output (all of it in $log):" >&2
    tail -n 20 "$log" | sed 's/^/  | /' >&2
    exit 1
fi
cp package-lock.json "$stamp"
rm -f "$log"
