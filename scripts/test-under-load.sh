#!/usr/bin/env bash
# scripts/test-under-load.sh [RUNS]: builds the dev preset, then runs the whole suite RUNS times in a
# row (default 5) while stress-ng keeps every core busy, as a shared CI machine would; stops at the
# first failing run. No test may depend on the machine being idle. VEXLO_TEST_JOBS: builds and tests
# at once (default: one per core); the load is one stress-ng worker per core whatever it is.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
jobs=${VEXLO_TEST_JOBS:-$(nproc)}
scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev --parallel "$jobs"

for run in $(seq 1 "$runs"); do
  stress-ng --cpu "$(nproc)" --timeout 3600 --quiet &
  stress=$!
  status=0
  started=$(date +%s)
  ctest --preset dev --parallel "$jobs" >"build/dev/load-run-$run.log" 2>&1 || status=$?
  load=$(cut -d' ' -f1 /proc/loadavg)
  kill "$stress"
  wait "$stress" 2>/dev/null || true
  echo "load run $run/$runs: $(grep -E 'tests passed|tests failed' "build/dev/load-run-$run.log" | tail -n 1)" \
       "in $(( $(date +%s) - started )) s, load average $load at the end"
  if [ "$status" -ne 0 ]; then
    grep -E '\*\*\*(Failed|Timeout)|Exception' "build/dev/load-run-$run.log" >&2 || true
    exit 1
  fi
done
