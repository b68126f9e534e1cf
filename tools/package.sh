#!/usr/bin/env bash
# Builds the editor's Debian package from a Release tree and prints the
# package's path on its last line.
#
#   tools/package.sh [--no-deps] [TREE]
#
# TREE (default build-package/) holds the program and its installed files
# only: no tests, no test toolchain. It is kept, so a second run rebuilds
# only what changed. --no-deps skips installing what the build needs.
# The compiler flags are Debian's (dpkg-buildflags, with every hardening
# option) without debugging information, which the package strips anyway.
set -euo pipefail
cd "$(dirname "$0")/.."

deps=1
if [ "${1:-}" = "--no-deps" ]; then
  deps=0
  shift
fi
tree=${1:-build-package}
if [ "$deps" = 1 ]; then
  bash tools/install-deps.sh --editor
fi

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags=$(dpkg-buildflags --get CXXFLAGS | sed -E 's/(^| )-g( |$)/ /g')
cxxflags="$cxxflags $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DSORVANTA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${launcher[@]}" >/dev/null
cmake --build "$tree" -j"${JOBS:-$(nproc)}"
rm -rf "$tree/deb"
(cd "$tree" && cpack -G DEB >/dev/null)
deb=$(ls "$tree"/deb/*.deb)
echo "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
