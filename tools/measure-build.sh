#!/usr/bin/env bash
# Measures what a build costs on two cores, without ccache, so that a tree
# before and after a change can be compared side by side on one machine.
#
#   tools/measure-build.sh [SOURCE_DIR]          clean build of everything
#   tools/measure-build.sh --tests [SOURCE_DIR]  a fresh ./run-tests.sh
#   tools/measure-build.sh --editor [SOURCE_DIR] a fresh ./run-editor.sh, up to
#                                                the start of the editor
#
# The clean build configures SOURCE_DIR (default: this tree) into a new
# temporary folder and builds it with one job a core; --tests and --editor
# copy the tree, without its build folders, into a new temporary folder and
# run its run-tests.sh or run-editor.sh there (which take their job count
# from the cores they may use). The editor is not started: the script runs
# without a display, and the editor ends at once with its line that says so. All run
# pinned to the cores in MEASURE_CPUS (default 0,1) and print the CPU
# seconds (user + system, of the whole process tree) and the wall seconds,
# with the machine's load before and after: CPU seconds are the figure to
# compare on a machine that other work shares, wall seconds only on a quiet
# one.
set -euo pipefail

mode=build
case "${1:-}" in
  --tests) mode=tests; shift ;;
  --editor) mode=editor; shift ;;
esac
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
  if [ "$mode" = tests ]; then
    what="fresh ./run-tests.sh"
    run=(bash "$work/tree/run-tests.sh")
  else
    what="fresh ./run-editor.sh"
    run=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$work/tree/run-editor.sh")
  fi
fi

status=0
/usr/bin/time -f "%U %S %e" -o "$work/time" taskset -c "$cpus" "${run[@]}" >>"$log" 2>&1 || status=$?
# Without a display the editor stops, after the build, with that line.
if [ "$mode" = editor ] && [ "$status" -ne 0 ] && tail -n 1 "$log" | grep -q '^sorvanta-editor: no display'; then
  status=0
fi
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "measure-build: the $what failed" >&2
  exit 1
fi
# A non-zero exit puts a line before the figures.
read -r user sys wall < <(tail -n 1 "$work/time")
load_after=$(cut -d' ' -f1 /proc/loadavg)
cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }')
echo "$what of $src on CPUs $cpus:"
echo "  CPU seconds: $cpu (user $user, system $sys)"
echo "  wall seconds: $wall"
echo "  load average: $load_before before, $load_after after"
