#!/usr/bin/env bash
# Measures the two README commands as a newcomer meets them: a fresh clone
# of this checkout's commit, no compiler cache, pinned to the given CPUs.
#
#   tools/measure-suite.sh [--cpus LIST] [--editor] [--keep]
#
#   --cpus LIST  run on these processors only (taskset's list, default 0-1:
#                a two-core machine); the job counts follow their number
#   --editor     ./run-editor.sh up to the start of the editor (it runs
#                without a display, so the editor ends at once with its
#                line that says so) in place of ./run-tests.sh
#   --keep       keep the clone (its path is printed) instead of removing it
#
# For ./run-tests.sh it prints each phase's wall and CPU seconds
# (dependencies, build, benchmarks, fuzzing, tests, package), then the
# whole run's wall and CPU seconds, the largest process's peak memory and
# the clone's size on disk when it ended. CPU seconds are the figure to
# compare on a machine that other work shares; wall seconds only on a quiet
# one. The clone goes under TMPDIR (default /tmp).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)

cpus=0-1
mode=tests
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) cpus=$2; shift 2 ;;
    --editor) mode=editor; shift ;;
    --keep) keep=1; shift ;;
    *) echo "measure-suite: unknown option $1" >&2; exit 2 ;;
  esac
done

export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER CMAKE_BUILD_PARALLEL_LEVEL JOBS

work=$(mktemp -d "${TMPDIR:-/tmp}/measure-suite-XXXXXX")
if [ "$keep" = 0 ]; then
  trap 'rm -rf "$work"' EXIT
fi
git clone --quiet --no-local "$src" "$work/clone"
commit=$(git -C "$work/clone" rev-parse --short HEAD)
log="$work/log"
phases="$work/phases"
: >"$phases"
load_before=$(cut -d' ' -f1 /proc/loadavg)

if [ "$mode" = tests ]; then
  run=(env SORVANTA_PHASE_LOG="$phases" bash "$work/clone/run-tests.sh")
  what="./run-tests.sh"
else
  run=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$work/clone/run-editor.sh")
  what="./run-editor.sh"
fi

status=0
/usr/bin/time -f "%e %U %S %M" -o "$work/time" taskset -c "$cpus" "${run[@]}" >"$log" 2>&1 || status=$?
# Without a display the editor stops, after the build, with that line.
if [ "$mode" = editor ] && [ "$status" -ne 0 ] && tail -n 1 "$log" | grep -q '^sorvanta-editor: no display'; then
  status=0
fi
read -r wall user sys peak < <(tail -n 1 "$work/time")
load_after=$(cut -d' ' -f1 /proc/loadavg)

echo "$what of $commit, fresh clone, on CPUs $cpus ($(taskset -c "$cpus" nproc) cores):"
if [ -s "$phases" ]; then
  printf '  %-13s %9s %9s\n' phase wall-s CPU-s
  # A failed phase leaves a line of its own before its figures.
  grep -v '^Command' "$phases" | awk '{ printf "  %-13s %9.0f %9.0f\n", $1, $2, $3 + $4 }'
fi
awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "  whole run: %.0f s wall (%.1f min), %.0f CPU-s\n", w, w / 60, u + s }'
echo "  peak memory of one process: $((peak / 1024)) MB"
echo "  clone on disk at the end: $(du -sh "$work/clone" | cut -f1) (build/: $(du -sh "$work/clone/build" 2>/dev/null | cut -f1))"
echo "  load average: $load_before before, $load_after after"
if [ "$keep" = 1 ]; then
  echo "  kept: $work (log: $log)"
fi
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "measure-suite: $what failed (status $status)" >&2
  exit 1
fi
