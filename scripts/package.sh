#!/usr/bin/env bash
# Installs what is missing, builds everything for release in a folder of its
# own (build-package/; PACKAGE_BUILD_DIR names another) and makes the Debian
# package there; with --install, also installs that package with apt-get:
# as root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

install=false
[[ "${1:-}" == --install ]] && install=true

source scripts/common.sh
release=${PACKAGE_BUILD_DIR:-build-package}
build_release "$release"
echo "Making the Debian package"
(cd "$release" && cpack) >"$release/last-package.log" 2>&1 || {
    tail -n 40 "$release/last-package.log" >&2
    echo "cpack failed; all of its output is in $release/last-package.log" >&2
    exit 1
}
# cpack names the file it made: "CPack: - package: PATH generated."
package=$(sed -n 's|^CPack: - package: .*/\(shades_[^/]*\.deb\) generated\.$|\1|p' "$release/last-package.log")
echo "Made $release/$package"
if $install; then
    install=(apt-get install -y --reinstall "./$release/$package")
    require_root "Installing the package" "${install[*]}"
    echo "Installing it with apt-get"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" </dev/null 2>&1 |
        without_addresses $(apt_hosts) >"$release/last-package-install.log" || {
        tail -n 30 "$release/last-package-install.log" | sed 's/^/  | /' >&2
        echo "apt-get could not install the package; all of its output is in $release/last-package-install.log" >&2
        exit 1
    }
    echo "Installed /usr/bin/shades and /usr/bin/shades-palette (man shades-palette); apt-get remove shades takes it away"
fi
