#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test and
# benchmark through CTest, then fuzzes the reply framing for a bounded time.
# Benchmarks run one at a time, first, so that their figures are not
# disturbed by the parallel tests. The Debian package's tests come last:
# their package build gets every core, and the other tests do not run
# beside it.
#
# With SORVANTA_PHASE_LOG=FILE, each phase appends one line to FILE:
# its name, wall seconds, user and system CPU seconds
# (tools/measure-suite.sh reads them).
set -euo pipefail
cd "$(dirname "$0")"

phase() {
  local name=$1
  shift
  if [ -n "${SORVANTA_PHASE_LOG:-}" ]; then
    /usr/bin/time -a -o "$SORVANTA_PHASE_LOG" -f "$name %e %U %S" "$@"
  else
    "$@"
  fi
}

phase dependencies bash tools/install-deps.sh
phase build bash tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
phase benchmarks ctest --output-on-failure -V -L bench
phase fuzzing bash ../tools/fuzz.sh
# Most tests spend much of their time waiting (for an X server, for Orca,
# for the test processor's replies), so twice as many run as there are
# cores; every test must pass on a machine whose cores are all busy.
phase tests ctest --output-on-failure -j"$((2 * $(nproc)))" -LE 'bench|package'
phase package ctest --output-on-failure -j"$(nproc)" -L package
