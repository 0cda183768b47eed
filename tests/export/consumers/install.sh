#!/usr/bin/env bash
# Installs the npm packages that the consumers tests run, exactly as
# package-lock.json pins them, into node_modules beside it; only when they
# are missing or the lock has changed since. The tests never reach a
# registry themselves: with --check this only says whether the installed
# packages are the locked ones.
set -euo pipefail
cd "$(dirname "$0")"
source ../../../scripts/common.sh

# The lock the installed tree was made from, kept inside it.
stamp=node_modules/.installed-from-lock.json
if cmp -s package-lock.json "$stamp"; then
    exit 0
fi
if [[ "${1:-}" == --check ]]; then
    echo "The npm packages of $(pwd) are missing or older than package-lock.json: run scripts/install-deps.sh --tests" >&2
    exit 1
fi

log=$(mktemp "${TMPDIR:-/tmp}/shades-npm-ci.XXXXXX.log")
echo "Installing the npm packages that the consumers tests use, from the npm registry"
# npm's messages name the registry; the log keeps them without its address.
registry_host=$(npm config get registry 2>/dev/null | sed -E 's#^[^:]*://##; s#[:/].*##' || true)
if ! npm ci --ignore-scripts --no-audit --no-fund </dev/null 2>&1 |
    without_addresses "$registry_host" >"$log"; then
    # Node.js trusts only the certificate authorities it was built with;
    # one of the machine's own (a proxy's, a company's) it must be told of.
    if grep -q -E 'CERT|certificate' "$log"; then
        echo "npm could not verify the registry's certificate: if this machine reaches the registry through a certificate authority of its own, name the file that holds it (for example /etc/ssl/certs/ca-certificates.crt) in NODE_EXTRA_CA_CERTS and run this again. The end of npm's output (all of it in $log):" >&2
    else
        echo "npm could not install the packages; is its registry (npm config get registry) reachable from this machine? The end of npm's output (all of it in $log):" >&2
    fi
    tail -n 20 "$log" | sed 's/^/  | /' >&2
    exit 1
fi
cp package-lock.json "$stamp"
rm -f "$log"
