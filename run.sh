#!/usr/bin/env bash
# Builds the program when needed and runs it (build/run/gui/j6_kurvex):
#   ./run.sh                               the main window (needs a display)
#   ./run.sh parameter-file [export-file]  the unattended run: calculates the
#        mode the file names, writes the CSV export (asking for the file when
#        none is given) and ends; without a display it draws off screen.
#   ./run.sh --batch ARGS...               the batch tool j6_kurvex_batch (no
#        window system needed); ./run.sh --batch --help tells its options.
# The build says nothing unless it has something to build, so that standard
# error carries only what the program itself says.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-svg-dev fonts-dejavu-core \
    fonts-dejavu-extra nlohmann-json3-dev libfmt-dev libfast-float-dev >&2

build="$here/build/run"
target=j6_kurvex
program="$build/gui/j6_kurvex"
if [ "${1:-}" = "--batch" ]; then
    shift
    target=j6_kurvex_batch
    program="$build/batch/j6_kurvex_batch"
fi
log="$build/run-build.log"
build_quietly() {
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "run.sh: the build failed" >&2
        exit 1
    fi
}
if [ ! -f "$build/build.ninja" ]; then
    echo "run.sh: building the program for the first time; this takes a few minutes" >&2
    mkdir -p "$build"
    build_quietly cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF
    build_quietly cmake --build "$build" --target "$target"
else
    # A dry run lists what a build would do; nothing to do, nothing said.
    planned="$(cmake --build "$build" --target "$target" -- -n 2>&1 || true)"
    if [[ "$planned" != *"ninja: no work to do."* ]]; then
        echo "run.sh: rebuilding the program" >&2
        build_quietly cmake --build "$build" --target "$target"
    fi
fi
exec "$program" "$@"
