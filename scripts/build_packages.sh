#!/usr/bin/env bash
# Builds the Debian packages j6-kurvex (with the browser edition) and
# python3-kurvex in one cpack run, with Debian's hardening flags
# (dpkg-buildflags), and checks them with lintian, which must report no error
# and no warning:
#   scripts/build_packages.sh              builds in build/package
#   scripts/build_packages.sh build/test   packs what ./test.sh has built and
#                                          tested (it builds with the same flags)
# The packages are left in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
source scripts/debian_build_flags.sh
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-svg-dev nlohmann-json3-dev libfmt-dev \
    libfast-float-dev pybind11-dev python3-dev python3-numpy emscripten dpkg-dev file lintian

build="${1:-build/package}"
debian_cmake_flags
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DJ6_BUILD_PYTHON=ON -DJ6_BUILD_WEB=ON
    "${DEBIAN_CMAKE_FLAGS[@]}")
[ $# -eq 0 ] && options+=(-DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF)
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
lintian --fail-on error,warning --display-info "$build"/*.deb
