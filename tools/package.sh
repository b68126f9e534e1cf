#!/usr/bin/env bash
# Builds the editor's Debian package and prints the package's path on its
# last line: TREE/deb/sorvanta-editor_VERSION_ARCH.deb, the only package
# there.
#
#   tools/package.sh [--no-deps] [TREE]
#
# TREE (default build-package/) holds the program and its installed files
# only: no tests, no test toolchain. It is kept, so a second run rebuilds
# only what changed. --no-deps skips installing what the build needs.
# The compiler and linker flags are Debian's as dpkg-buildflags gives them
# (with every hardening option), under CMake's build type None, which adds
# none of its own. What configuring, building and packing print is also
# kept in TREE/build.log.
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
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Every time stamp the build writes (the resources' file times among them)
# is the sources' time, so that a build of one commit gives one package.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(bash tools/package-version.sh 0 . | cut -d' ' -f2)}
export SOURCE_DATE_EPOCH

mkdir -p "$tree"
log="$(cd "$tree" && pwd)/build.log"
: >"$log"
# Runs a step into the log alone; shows what it printed when it fails.
quiet() {
  local out status=0
  out=$("$@" 2>&1) || status=$?
  printf '%s\n' "$out" >>"$log"
  if [ "$status" != 0 ]; then
    printf '%s\n' "$out" >&2
  fi
  return "$status"
}

quiet cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=None -DSORVANTA_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${launcher[@]}"
cmake --build "$tree" -j"${JOBS:-$(nproc)}" 2>&1 | tee -a "$log"
rm -rf "$tree/deb"
(cd "$tree" && quiet cpack -G DEB)
deb=$(ls "$tree"/deb/*.deb)
echo "$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")"
