#!/usr/bin/env bash
# Builds the Debian packages j6-kurvex and python3-kurvex in one cpack run,
# with Debian's hardening flags (dpkg-buildflags), and checks them with
# lintian, which must report no error and no warning:
#   scripts/build_packages.sh [BUILD-FOLDER]      (default build/package)
# The packages are left in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ensure_packages.sh
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-svg-dev nlohmann-json3-dev pybind11-dev \
    python3-dev python3-numpy dpkg-dev file lintian

build="${1:-build/package}"
# Every hardening feature Debian offers, as its own packages are built.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# Build type None: the flags are dpkg-buildflags' alone, optimisation included.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
    -DJ6_BUILD_PYTHON=ON -DJ6_BUILD_TESTS=OFF -DJ6_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
lintian --fail-on error,warning --display-info "$build"/*.deb
