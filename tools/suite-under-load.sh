#!/usr/bin/env bash
# Runs the test suite the way a busy machine runs it: a busy loop on every
# core while ctest runs twice as many tests at once as there are cores,
# three rounds in a row, then lists every test that failed in any round.
# A test that only passes on an idle machine fails here.
#
#   tools/suite-under-load.sh [options] [-- ctest options]
#
#   --build DIR     the build folder (default: build; build it first)
#   --rounds N      rounds of the whole suite (default: 3)
#   --jobs N        tests at once (default: twice the cores)
#   --spinners N    busy loops (default: one per core)
#   --cpus LIST     run on these processors only (taskset's list, e.g.
#                   0-1), as a machine with that many cores; the jobs and
#                   busy loops follow their number
#   --nice N        niceness of the busy loops and the tests alike, so that
#                   a shared machine's other work comes first while the
#                   tests still compete with the loops (default: 0)
#
# ctest options after "--" narrow the run, e.g. -- -R 'Faders|Linked'.
# Every round's ctest output is kept in <build>/load-runs/round-N.log.
# Exits with 0 when no test failed in any round, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
rounds=3
cpus=
jobs=
spinners=
niceness=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --spinners) spinners=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --nice) niceness=$2; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
  esac
done

pin=()
if [ -n "$cpus" ]; then
  pin=(taskset -c "$cpus")
fi
cores=$("${pin[@]}" nproc)
jobs=${jobs:-$((2 * cores))}
spinners=${spinners:-$cores}

if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "no test build in $build: run tools/build.sh first" >&2
  exit 2
fi

logs=$build/load-runs
mkdir -p "$logs"
rm -f "$logs"/round-*.log "$logs"/round-*.failed

spinner_pids=()
stop_spinners() {
  local pid
  for pid in "${spinner_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${spinner_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  spinner_pids=()
}
trap stop_spinners EXIT
trap 'exit 130' INT TERM

for _ in $(seq "$spinners"); do
  "${pin[@]}" nice -n "$niceness" bash -c 'while :; do :; done' &
  spinner_pids+=($!)
done
echo "load: $spinners busy loops, ctest -j$jobs, $rounds rounds, niceness $niceness ($cores cores${cpus:+: $cpus})"

total_failed=0
for round in $(seq "$rounds"); do
  started=$(date +%s)
  status=0
  (cd "$build" && QT_QPA_PLATFORM=offscreen "${pin[@]}" nice -n "$niceness" \
     ctest -j"$jobs" -LE 'bench|package' --output-on-failure "$@") >"$logs/round-$round.log" 2>&1 || status=$?
  took=$(($(date +%s) - started))
  # ctest lists the failures as "  12 - Suite.Name (Failed)" after this line.
  sed -n '/The following tests FAILED:/,$p' "$logs/round-$round.log" \
    | grep -E '^[[:space:]]+[0-9]+ - ' | sed 's/^[[:space:]]*//' >"$logs/round-$round.failed" || true
  failed=$(wc -l <"$logs/round-$round.failed")
  ran=$(grep -Eo 'tests passed, [0-9]+ tests failed out of [0-9]+' "$logs/round-$round.log" | grep -Eo '[0-9]+$' || echo '?')
  echo "round $round: $failed of $ran tests failed (${took}s)"
  if [ "$failed" -eq 0 ] && [ "$status" -ne 0 ]; then
    echo "  ctest ended with status $status; see $logs/round-$round.log"
    failed=1
  fi
  sed 's/^/  /' "$logs/round-$round.failed"
  total_failed=$((total_failed + failed))
done

stop_spinners
if [ "$total_failed" -eq 0 ]; then
  echo "no failures in $rounds rounds"
  exit 0
fi
echo "$total_failed failures in $rounds rounds; the output of each is in $logs/round-N.log"
exit 1
