#!/usr/bin/env bash
# Builds the program when needed and runs it (build/run/gui/j6_kurvex):
#   ./run.sh                               the main window (needs a display)
#   ./run.sh parameter-file [export-file]  the unattended run: calculates the
#        mode the file names, writes the CSV export (asking for the file when
#        none is given) and ends; without a display it draws off screen.
#   ./run.sh --batch ARGS...               the batch tool j6_kurvex_batch (no
#        window system needed); ./run.sh --batch --help tells its options.
#   ./run.sh --web                         the browser edition: builds the one
#        HTML file with emscripten (build/web/web/j6_kurvex.html) and prints its
#        path as the last line; open it in any browser.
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
configure=(cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    -DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF)
what="the program"
if [ "${1:-}" = "--batch" ]; then
    shift
    target=j6_kurvex_batch
    program="$build/batch/j6_kurvex_batch"
    what="the batch tool"
elif [ "${1:-}" = "--web" ]; then
    ensure_packages emscripten python3 >&2
    # Debian's emscripten finds its optimiser's modules there.
    export NODE_PATH=/usr/share/nodejs
    build="$here/build/web"
    target=j6_page_html
    program="$build/web/j6_kurvex.html"
    configure=(emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release)
    what="the page"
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
    echo "run.sh: building $what for the first time; this takes up to 15 minutes on two cores" >&2
    mkdir -p "$build"
    build_quietly "${configure[@]}"
    build_quietly cmake --build "$build" --target "$target"
else
    # A dry run lists what a build would do; nothing to do, nothing said.
    planned="$(cmake --build "$build" --target "$target" -- -n 2>&1 || true)"
    if [[ "$planned" != *"ninja: no work to do."* ]]; then
        if [ -e "$program" ]; then
            echo "run.sh: rebuilding $what" >&2
        else
            echo "run.sh: building $what" >&2
        fi
        build_quietly cmake --build "$build" --target "$target"
    fi
fi
if [ "$target" = j6_page_html ]; then
    echo "$program"
    exit 0
fi
exec "$program" "$@"
