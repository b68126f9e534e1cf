#!/usr/bin/env bash
# Measures what a build costs on two cores, without ccache, so that a tree
# before and after a change can be compared side by side on one machine.
#
#   tools/measure-build.sh [SOURCE_DIR]          clean build of everything
#   tools/measure-build.sh --tests [SOURCE_DIR]  a fresh ./run-tests.sh
#
# The clean build configures SOURCE_DIR (default: this tree) into a new
# temporary folder and builds it with one job a core; --tests copies the
# tree, without its build folders, into a new temporary folder and runs its
# run-tests.sh there (which takes its job count from the cores it may use). Both run
# pinned to the cores in MEASURE_CPUS (default 0,1) and print the CPU
# seconds (user + system, of the whole process tree) and the wall seconds,
# with the machine's load before and after: CPU seconds are the figure to
# compare on a machine that other work shares, wall seconds only on a quiet
# one.
set -euo pipefail

mode=build
if [ "${1:-}" = "--tests" ]; then
  mode=tests
  shift
fi
src=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cpus=${MEASURE_CPUS:-0,1}
jobs=$(taskset -c "$cpus" nproc)

export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/log"
load_before=$(cut -d' ' -f1 /proc/loadavg)

if [ "$mode" = build ]; then
  cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVANTA_WERROR=ON \
    -UCMAKE_CXX_COMPILER_LAUNCHER >"$log" 2>&1
  what="clean build of everything (-j$jobs)"
  run=(cmake --build "$work/build" -j"$jobs")
else
  # The tree without its build folders.
  mkdir -p "$work/tree"
  tar -C "$src" --exclude='./build*' -cf - . | tar -C "$work/tree" -xf -
  what="fresh ./run-tests.sh"
  run=(bash "$work/tree/run-tests.sh")
fi

if ! /usr/bin/time -f "%U %S %e" -o "$work/time" taskset -c "$cpus" "${run[@]}" >>"$log" 2>&1; then
  tail -n 40 "$log"
  echo "measure-build: the $what failed" >&2
  exit 1
fi
read -r user sys wall <"$work/time"
load_after=$(cut -d' ' -f1 /proc/loadavg)
cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }')
echo "$what of $src on CPUs $cpus:"
echo "  CPU seconds: $cpu (user $user, system $sys)"
echo "  wall seconds: $wall"
echo "  load average: $load_before before, $load_after after"
