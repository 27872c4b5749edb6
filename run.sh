#!/usr/bin/env bash
# Builds the program when needed and runs it:
#   ./run.sh                               the main window
#   ./run.sh parameter-file [export-file]  the unattended run: calculates the
#        mode the file names, writes the CSV export (asking for the file when
#        none is given) and ends; without a display it draws off screen.
#   ./run.sh --batch ARGS...               the batch tool j6_kurvex_batch (no
#        window system needed); ./run.sh --batch --help tells its options.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages cmake ninja-build g++ qt6-base-dev fonts-dejavu-core fonts-dejavu-extra \
    nlohmann-json3-dev >&2

build="$here/build/run"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF >&2
fi
if [ "${1:-}" = "--batch" ]; then
    shift
    cmake --build "$build" --target j6_kurvex_batch >&2
    exec "$build/batch/j6_kurvex_batch" "$@"
fi
cmake --build "$build" --target j6_kurvex >&2
exec "$build/gui/j6_kurvex" "$@"
