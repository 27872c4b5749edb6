#!/usr/bin/env bash
# Builds the program when needed and runs it:
#   ./run.sh parameter-file    loads the file, calculates the mode it names and
#                              prints the phase times, peaks and drive limits
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages cmake ninja-build g++

build="$here/build/run"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF >&2
fi
cmake --build "$build" --target j6_kurvex_cli >&2
exec "$build/cli/j6_kurvex_cli" "$@"
