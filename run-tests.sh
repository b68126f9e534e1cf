#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test and
# benchmark through CTest, then fuzzes the reply framing for a bounded time.
# Benchmarks run one at a time, first, so that their figures are not
# disturbed by the parallel tests. The Debian package's tests come last:
# their package build gets every core, and the other tests do not run
# beside it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
bash tools/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -V -L bench)
bash tools/fuzz.sh
cd build
ctest --output-on-failure -j"$(nproc)" -LE 'bench|package'
ctest --output-on-failure -j"$(nproc)" -L package
