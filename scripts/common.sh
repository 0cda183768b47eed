# Shared by the scripts that build part of the project and run it; sourced
# from the repository's top folder, never run on its own.

build=${BUILD_DIR:-build}

# Builds the named targets in a configured build folder, its output in a log
# that is shown only when the build fails: build_in FOLDER TARGET...
build_in() {
    local folder=$1
    shift
    local targets=()
    for target in "$@"; do
        targets+=(--target "$target")
    done
    cmake --build "$folder" -j "${JOBS:-$(nproc)}" "${targets[@]}" >"$folder/last-build.log" 2>&1 || {
        tail -n 40 "$folder/last-build.log" >&2
        echo "The build failed; all of its output is in $folder/last-build.log" >&2
        return 1
    }
}

# Installs what is missing, configures the build folder and builds the named
# targets: build_targets [-DOPTION=VALUE...] TARGET... A new build folder
# leaves out the tests and the benchmarks, which need more than building and
# running do, unless an option asks for them; one already configured keeps
# what it has.
build_targets() {
    local options=()
    while [[ "${1:-}" == -D* ]]; do
        options+=("$1")
        shift
    done
    if [[ " ${options[*]} " == *" -DSHADES_BUILD_TESTS=ON "* ]]; then
        scripts/install-deps.sh --tests
    else
        scripts/install-deps.sh
    fi
    if [[ ! -f "$build/CMakeCache.txt" ]]; then
        options=(-DSHADES_BUILD_TESTS=OFF -DSHADES_BUILD_BENCHMARKS=OFF "${options[@]}")
    fi
    echo "Building $* in $build/"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
    build_in "$build" "$@"
}

# Installs what is missing and builds the named targets, or everything, for
# release in a folder of the calling script's own, so that nothing a test
# build put in its cache (warnings as errors, sanitizers) carries over into
# what is installed: every option is stated, whatever the folder's cache
# holds. The same options give the same binaries in any folder.
# build_release FOLDER [TARGET...]
build_release() {
    local folder=$1
    shift
    scripts/install-deps.sh
    echo "Building ${*:-everything} for release in $folder/"
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DSHADES_WERROR=OFF -DSHADES_SANITIZE=OFF \
        -DSHADES_FUZZ=OFF -DSHADES_BUILD_VIEW=ON -DSHADES_BUILD_TESTS=OFF \
        -DSHADES_BUILD_BENCHMARKS=OFF >/dev/null
    build_in "$folder" "$@"
}

# Sets `as_root` to what runs a command as root: nothing for root, sudo for
# an account that sudo lets run it. Fails, saying nothing, when neither.
# sudo asks for the password here if it wants one, once. (Not "sudo -v",
# which asks for one unless every sudoers rule of the account needs none,
# as when an account in the sudo group is also let in without a password.)
find_root() {
    as_root=()
    if [[ $(id -u) -eq 0 ]]; then
        return 0
    fi
    command -v sudo >/dev/null && sudo true || return 1
    as_root=(sudo)
}

# As find_root, but without root says what to run as root instead:
# require_root WHAT COMMAND-LINE
require_root() {
    find_root && return 0
    echo "$1 needs root: run this as root (or ask the machine's administrator to):" >&2
    echo "  $2" >&2
    return 1
}

# Copies standard input to standard output with every address left out
# (addresses with a scheme, IPv4 addresses and the host names given), for
# the logs of apt and npm, which name the archives and registries they
# reach: without_addresses [HOST...]
without_addresses() {
    local script='s#[A-Za-z][A-Za-z0-9+.-]*://[^[:space:]'"'"'"]*#<address>#g'
    script+='; s#(^|[^0-9.])[0-9]{1,3}(\.[0-9]{1,3}){3}(:[0-9]+)?([^0-9.]|$)#\1<address>\4#g'
    local host
    for host in "$@"; do
        [[ -n $host ]] && script+="; s#$(sed -E 's/[]\\.*^$#+?(){}|[]/\\&/g' <<<"$host")#<address>#g"
    done
    sed -E "$script"
}

# The host names of the archives that apt's sources name.
apt_hosts() {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -o -E '[A-Za-z][A-Za-z0-9+.-]*://[^/[:space:]]+' | sed -E 's#^[^:]*://##; s#:[0-9]+$##' | sort -u
}

# Runs Qt on the given platform (offscreen unless named) with a private
# runtime folder, as Qt asks of one.
use_qt_platform() {
    export QT_QPA_PLATFORM=${1:-offscreen}
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    chmod 700 "$XDG_RUNTIME_DIR"
}
