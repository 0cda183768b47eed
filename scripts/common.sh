# Shared by the scripts that build part of the project and run it; sourced
# from the repository's top folder, never run on its own.

build=${BUILD_DIR:-build}

# Installs what is missing, configures the build folder and builds the named
# targets.
build_targets() {
    scripts/install-deps.sh
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "$@"
}

# Runs Qt on the given platform (offscreen unless named) with a private
# runtime folder, as Qt asks of one.
use_qt_platform() {
    export QT_QPA_PLATFORM=${1:-offscreen}
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    chmod 700 "$XDG_RUNTIME_DIR"
}
