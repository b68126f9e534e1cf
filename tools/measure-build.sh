#!/usr/bin/env bash
# Measures what a clean build of everything costs on two cores, without
# ccache, so that a tree before and after a change can be compared side by
# side on one machine (tools/measure-suite.sh measures the README's two
# commands on a fresh clone).
#
#   tools/measure-build.sh [SOURCE_DIR]
#
# It configures SOURCE_DIR (default: this tree) into a new temporary folder
# and builds it with one job a core, pinned to the cores in MEASURE_CPUS
# (default 0,1), and prints the CPU seconds (user + system, of the whole
# process tree) and the wall seconds, with the machine's load before and
# after: CPU seconds are the figure to compare on a machine that other work
# shares, wall seconds only on a quiet one.
set -euo pipefail

src=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cpus=${MEASURE_CPUS:-0,1}
jobs=$(taskset -c "$cpus" nproc)

export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/log"
load_before=$(cut -d' ' -f1 /proc/loadavg)

cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVANTA_WERROR=ON \
  -UCMAKE_CXX_COMPILER_LAUNCHER >"$log" 2>&1
what="clean build of everything (-j$jobs)"
status=0
/usr/bin/time -f "%U %S %e" -o "$work/time" taskset -c "$cpus" cmake --build "$work/build" -j"$jobs" >>"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "measure-build: the $what failed" >&2
  exit 1
fi
read -r user sys wall < <(tail -n 1 "$work/time")
load_after=$(cut -d' ' -f1 /proc/loadavg)
cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }')
echo "$what of $src on CPUs $cpus:"
echo "  CPU seconds: $cpu (user $user, system $sys)"
echo "  wall seconds: $wall"
echo "  load average: $load_before before, $load_after after"
