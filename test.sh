#!/usr/bin/env bash
# Installs what the build and the tests need (only what is missing), builds
# everything and runs every test; window tests draw off screen.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
source scripts/debian_build_flags.sh
ensure_packages cmake ninja-build g++ qt6-base-dev qt6-svg-dev fonts-dejavu-core fonts-dejavu-extra \
    libgtest-dev libbenchmark-dev locales nlohmann-json3-dev libfmt-dev libfast-float-dev \
    pybind11-dev python3-dev python3-numpy python3-pytest python3-matplotlib mypy \
    xvfb openbox x11-utils emscripten chromium nodejs poppler-utils dpkg-dev acl \
    g++-mingw-w64-x86-64-posix wine wine64
# npm comes with Debian's nodejs package set, or inside a nodejs of its own.
command -v npm >/dev/null || ensure_packages npm
# The export is checked under a German locale, whose decimal comma must not
# reach the numbers of the file by way of the C library; the window program and
# the batch tool must agree on the decimal separator of each of the others (a
# codeset other than UTF-8, none at all, a separator no export can hold).
ensure_locales "de_DE.UTF-8 UTF-8" "fr_CH.UTF-8 UTF-8" "ar_EG.UTF-8 UTF-8" \
    "de_DE@euro ISO-8859-15" "tr_TR ISO-8859-9" "de_DE ISO-8859-1" "ps_AF UTF-8"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
fi

# The browser edition is built with emscripten beside the programs and tested
# in headless chromium. Everything is built as Debian builds its packages, so
# that scripts/build_packages.sh build/test packs the programs tested here.
# The Windows programs are cross-built with that page into their zip and
# tested under wine against the programs built here.
debian_cmake_flags
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJ6_BUILD_PYTHON=ON \
    -DJ6_BUILD_WEB=ON -DJ6_WINDOWS_BUILD="$PWD/build/test-windows" "${DEBIAN_CMAKE_FLAGS[@]}"
cmake --build build/test
scripts/build_windows.sh build/test-windows build/test/web-page/web/j6_kurvex.html >/dev/null
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
