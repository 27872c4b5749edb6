#!/usr/bin/env bash
# Builds the program when needed and runs it:
#   ./run.sh                               the main window
#   ./run.sh parameter-file [export-file]  the unattended run: calculates the
#        mode the file names, writes the CSV export (asking for the file when
#        none is given) and ends; without a display it draws off screen.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-svg-dev fonts-dejavu-core fonts-dejavu-extra >&2

build="$here/build/run"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF >&2
fi
cmake --build "$build" --target j6_kurvex >&2
exec "$build/gui/j6_kurvex" "$@"
