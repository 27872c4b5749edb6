#!/usr/bin/env bash
# Cross-builds the Windows programs with Debian's mingw-w64 and packs the zip
# a Windows user unpacks (j6_kurvex.exe, j6_kurvex_batch.exe, the page, the
# examples, README.txt):
#   scripts/build_windows.sh BUILD-FOLDER PAGE [CMAKE-OPTION...]
# PAGE is the browser edition's j6_kurvex.html, built beforehand (./run.sh
# --web, or ./test.sh). Prints the zip's path as the last line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/ensure_packages.sh"
ensure_packages cmake ninja-build g++-mingw-w64-x86-64-posix nlohmann-json3-dev libfmt-dev \
    libfast-float-dev >&2
build="$1"
page="$(realpath "$2")"
shift 2
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -DJ6_WINDOWS_PAGE="$page" "$@"
fi
cmake --build "$build"
version="$(sed -n 's/^project(J6Kurvex VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")"
realpath "$build/j6_kurvex-$version-windows-x86_64.zip"
