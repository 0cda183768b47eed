# Shared by the scripts that build part of the project and run it; sourced
# from the repository's top folder, never run on its own.

build=${BUILD_DIR:-build}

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
    cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "$@" >"$build/last-build.log" 2>&1 || {
        tail -n 40 "$build/last-build.log" >&2
        echo "The build failed; all of its output is in $build/last-build.log" >&2
        return 1
    }
}

# Runs Qt on the given platform (offscreen unless named) with a private
# runtime folder, as Qt asks of one.
use_qt_platform() {
    export QT_QPA_PLATFORM=${1:-offscreen}
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    chmod 700 "$XDG_RUNTIME_DIR"
}
