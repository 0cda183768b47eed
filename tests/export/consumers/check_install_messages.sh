#!/usr/bin/env bash
# What the install step of the npm packages says when the registry fails it,
# with the real npm against a registry on this machine: one whose
# certificate no authority signed, and one where nothing listens. Each must
# say what to do (NODE_EXTRA_CA_CERTS for the certificate), keep the log it
# names, and print no registry's address, neither in its message nor in
# that log.
# Usage: check_install_messages.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
cleanup() {
    [[ -n $server ]] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The install step as it lies in the checkout, with an empty npm cache, so
# that npm must ask the registry.
mkdir -p "$work/tree/scripts" "$work/tree/tests/export/consumers"
cp "$here/../../../scripts/common.sh" "$work/tree/scripts/"
cp "$here/install.sh" "$here/package.json" "$here/package-lock.json" "$work/tree/tests/export/consumers/"

# A registry over HTTPS with a certificate of its own making.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 1 \
    -subj /CN=127.0.0.1 2>/dev/null
python3 - "$work" >"$work/port" <<'PY' &
import http.server, ssl, sys
server = http.server.HTTPServer(('127.0.0.1', 0), http.server.SimpleHTTPRequestHandler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1] + '/cert.pem', sys.argv[1] + '/key.pem')
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
server=$!
for _ in $(seq 100); do [[ -s $work/port ]] && break; sleep 0.05; done
self_signed=$(cat "$work/port")
# A port on which nothing listens: one the system gave and took back.
nobody=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

failed=0
# check NAME PORT EXPECTED-WORDS
check() {
    local name=$1 port=$2 expected=$3 status=0
    rm -rf "$work/cache"
    env npm_config_registry="https://127.0.0.1:$port/" npm_config_cache="$work/cache" \
        npm_config_fetch_retries=0 npm_config_update_notifier=false TMPDIR="$work" \
        "$work/tree/tests/export/consumers/install.sh" >"$work/out" 2>&1 || status=$?
    local said log
    said=$(cat "$work/out")
    log=$(grep -o "$work/shades-npm-ci[^ ]*\.log" "$work/out" | head -n 1 || true)
    if [[ $status == 0 ]]; then
        echo "FAIL: $name: the install succeeded"; failed=1
    elif [[ $said != *"$expected"* ]]; then
        echo "FAIL: $name: the message lacks \"$expected\":"; echo "$said"; failed=1
    elif grep -q -E "127\.0\.0\.1|://" <<<"$said"; then
        echo "FAIL: $name: the message names the registry's address:"; echo "$said"; failed=1
    elif [[ -z $log || ! -f $log ]]; then
        echo "FAIL: $name: the log it names (${log:-none}) is not there:"; echo "$said"; failed=1
    elif grep -q -E "127\.0\.0\.1|://" "$log"; then
        echo "FAIL: $name: the log names the registry's address"; failed=1
    else
        echo "ok: $name"
    fi
}
check "a certificate no authority signed" "$self_signed" NODE_EXTRA_CA_CERTS
check "a registry where nothing listens" "$nobody" "is its registry (npm config get registry) reachable"
exit $failed
