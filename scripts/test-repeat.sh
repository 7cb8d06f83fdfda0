#!/usr/bin/env bash
# Hunts for tests that fail by chance: runs every case of every tree that
# scripts/test.sh built (run that first) again and again, side by side as the
# test command runs them, each case until it fails or has passed RUNS times;
# the shipped tree's web and windows cases and the fuzzer, which take longest,
# WEB_RUNS times (the shipped tree's other cases then run RUNS times more).
# Cases that only fail now and then show up here long before they sink a
# submission.
#   scripts/test-repeat.sh [RUNS [WEB_RUNS]]   (defaults 20 and 10)
# Run it under `taskset -c 0,1` to see the cases on two cores. Logs are kept
# in build-repeat/; it ends with a line per tree and exits 1 when any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
web_runs=${2:-10}
jobs=$(nproc)
logs=build-repeat
mkdir -p "$logs"
: >"$logs/summary"

# repeat NAME TREE RUNS [CTEST OPTION]...: one ctest over the tree.
repeat() {
    local name=$1 tree=$2 n=$3 started=$SECONDS status
    shift 3
    [ -f "$tree/CTestTestfile.cmake" ] || { echo "$name: no tree $tree (run scripts/test.sh)" | tee -a "$logs/summary"; return 1; }
    echo "== $name: every case $n times, $jobs at a time"
    ctest --test-dir "$tree" -j"$jobs" --repeat until-fail:"$n" --no-tests=error --output-on-failure "$@" >"$logs/$name.log" 2>&1 \
        && status=passed || status=FAILED
    echo "$name: $status, $(grep -E '^[0-9]+% tests passed' "$logs/$name.log" || echo 'no tests ran'), $jobs cores, $((SECONDS - started)) s" \
        | tee -a "$logs/summary"
    grep -E '^\s+[0-9]+ - ' "$logs/$name.log" | sed 's/^/    /' | tee -a "$logs/summary" || true
    [ "$status" = passed ]
}

failed=0
# The shipped tree whole, its web and windows cases beside the rest, then the
# rest again up to RUNS.
repeat shipped build "$web_runs" || failed=1
repeat shipped-without-web-windows build "$runs" -LE 'web|windows' || failed=1
repeat release build-release "$runs" || failed=1
repeat asan build-asan "$runs" || failed=1
# The fuzzer runs for its set time (FUZZ_SECONDS when the tree was made), so
# WEB_RUNS times; the Release and sanitizer trees replay its corpus above.
repeat fuzz build-fuzz "$web_runs" || failed=1
exit "$failed"
