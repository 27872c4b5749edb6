# Sourced by the build scripts: fills the array DEBIAN_CMAKE_FLAGS with the
# cmake arguments that build as Debian builds its own packages: the prefix
# /usr, the Python module where Debian's python3 keeps its own packages, and
# every hardening feature of dpkg-buildflags (from dpkg-dev).
debian_cmake_flags() {
    local cxxflags ldflags
    cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) \
$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
    ldflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
    DEBIAN_CMAKE_FLAGS=(-DCMAKE_INSTALL_PREFIX=/usr -DJ6_PYTHON_INSTALL_DIR:STRING=lib/python3/dist-packages
        "-DCMAKE_CXX_FLAGS=$cxxflags"
        "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags"
        "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags")
}
