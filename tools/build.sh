#!/usr/bin/env bash
# Configures and builds the project into build/ (warnings are errors).
#
#   tools/build.sh           everything: the editor, its tests and benchmarks
#   tools/build.sh --editor  the editor alone; a new build/ is configured
#                            without tests, so that no test toolchain is
#                            needed (a build/ that has them keeps them)
#   tools/build.sh --emulator  the test processor too, in such a build/
#                            (build/tests/processor/sorvanta-emulator)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--emulator" ]; then
  tests=()
  if [ ! -f build/CMakeCache.txt ]; then
    tests=(-DSORVANTA_TESTS=OFF)
  fi
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVANTA_WERROR=ON -DSORVANTA_EMULATOR=ON "${tests[@]}" >/dev/null
  cmake --build build --target sorvanta-editor sorvanta-emulator -j"$(nproc)"
elif [ "${1:-}" = "--editor" ]; then
  tests=()
  if [ ! -f build/CMakeCache.txt ]; then
    tests=(-DSORVANTA_TESTS=OFF)
  fi
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVANTA_WERROR=ON "${tests[@]}" >/dev/null
  cmake --build build --target sorvanta-editor -j"$(nproc)"
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVANTA_WERROR=ON -DSORVANTA_TESTS=ON >/dev/null
  cmake --build build -j"$(nproc)"
fi
