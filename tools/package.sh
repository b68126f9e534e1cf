#!/usr/bin/env bash
# Builds the editor's Debian package with dpkg-buildpackage from the debian/
# folder, as "dpkg-buildpackage -b" in the source tree does, byte for byte,
# and prints the package's path on its last line:
# TREE/deb/sorvanta-editor_VERSION_ARCH.deb, the only package there.
#
#   tools/package.sh [--no-deps] [TREE]
#
# TREE (default build-package/) is kept, so a second run rebuilds only what
# changed:
#   TREE/source/   the sources the package is built from: the working
#                  tree's files (committed or not; ignored ones left out),
#                  with the commit written into cmake/source-commit as git
#                  archive writes it; built in TREE/source/obj-<triplet>/
#   TREE/deb/      the package
#   TREE/build.log what building and packing printed
# and dpkg-buildpackage's records of the build (.buildinfo, .changes). The
# source tree itself is left as it was.
#
# --no-deps skips installing what the build needs (dpkg-buildpackage still
# checks that it is there). The build runs JOBS jobs, else
# CMAKE_BUILD_PARALLEL_LEVEL, else one a core.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd -P)

deps=1
if [ "${1:-}" = "--no-deps" ]; then
  deps=0
  shift
fi
tree=${1:-build-package}
mkdir -p "$tree"
tree=$(cd "$tree" && pwd -P)
if [ "$tree" = "$src" ]; then
  echo "package: the build needs a folder of its own, not the sources' ($tree)" >&2
  exit 2
fi
# A tree that builds write: backups and tar --exclude-caches pass it by, and
# so does the version of a tree without git (cmake/package-version.sh).
[ -f "$tree/CACHEDIR.TAG" ] || printf '%s\n' 'Signature: 8a477f597d28d172789f06886806bc55' \
  '# The Debian package build of sorvanta-editor (tools/package.sh).' >"$tree/CACHEDIR.TAG"

# The commit, read before anything is written; a tree that tells none
# (neither git nor cmake/source-commit) is copied as it is.
commit=$(bash cmake/package-version.sh --commit "$src")
if [ "$deps" = 1 ]; then
  bash tools/install-deps.sh --package
fi

# The copy: files left from an earlier run go, the build tree stays; the
# files keep their times, so that only what changed is built again.
copy="$tree/source"
mkdir -p "$copy"
find "$copy" -mindepth 1 -maxdepth 1 ! -name 'obj-*' -exec rm -rf {} +
bash cmake/package-version.sh --files "$src" | tar -C "$src" --null -T - -cf - | tar -C "$copy" --no-same-owner -xf -
if [ -n "$commit" ]; then
  printf '%s\n' "$commit" >"$copy/cmake/source-commit"
fi

jobs=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
# The compiler itself, as on Debian's build machines, whatever launcher the
# environment names: debhelper gives the build a home folder of its own
# under debian/, which every run removes, so a compiler cache there starts
# empty each time; and a cache that rewrites paths (ccache's base_dir)
# changes the debug data that the program's build ID is made from.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
rm -rf "$tree/deb"
rm -f "$tree"/*.deb "$tree"/*.buildinfo "$tree"/*.changes
log="$tree/build.log"
echo "Building the package in $copy ($jobs jobs; the log: $log)"
# -nc: the build tree of the run before is built on, not cleaned away. The
# log starts with the command, so that its number of jobs can be read.
build=(dpkg-buildpackage -b -nc -us -uc -j"$jobs")
echo "${build[*]}" >"$log"
if ! (cd "$copy" && "${build[@]}") >>"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "package: the build failed; all it printed is in $log" >&2
  exit 1
fi
mkdir -p "$tree/deb"
mv "$tree"/*.deb "$tree/deb/"
deb=$(ls "$tree"/deb/*.deb)
echo "$deb"
