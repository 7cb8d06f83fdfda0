#!/usr/bin/env bash
# Checks the test command's verdict (scripts/test_summary.sh) on saved
# output: a run where everything passed, one where a tree's tests failed and
# another tree did not build, and one whose step failed after its tests.
#   check_test_summary.sh SOURCE_DIR SCRATCH_DIR
set -u
source_dir=$1 scratch=$2
. "$(cd "$(dirname "$0")" && pwd)/check_lib.sh"
. "$source_dir/scripts/test_summary.sh"

# expect WHAT STATUS STEPS: a folder of saved output made from STEPS, a line a
# step, "NAME STATUS SECONDS LAST-LINE" (LAST-LINE what CTest closed with, or
# -); summarise must give for it exactly the lines on standard input, and STATUS.
expect() {
    local what=$1 want_status=$2 dir=$scratch/$3 name status seconds last out
    rm -rf "$dir"
    mkdir -p "$dir"
    while read -r name status seconds last; do
        printf '[100%%] Built target handview\n      Start  1: format\n' >"$dir/$name.log"
        [ "$last" = - ] || printf '%s\n\nTotal Test time (real) =  12.34 sec\n' "$last" >>"$dir/$name.log"
        echo "$name $status $seconds" >>"$dir/steps"
    done <<<"$4"
    # Under the test command's own shell options.
    out=$(set -euo pipefail; summarise "$dir")
    status=$?
    if [ "$out" = "$(cat)" ] && [ "$status" -eq "$want_status" ]; then
        pass "$what: $(tail -n 1 <<<"$out"), status $status"
    else
        fail "$what: status $status, said:"$'\n'"$out"
    fi
}

expect "all passed" 0 passed "build-windows 0 61 -
build-web 0 40 -
build 0 212 100% tests passed, 0 tests failed out of 65
build-fuzz 0 70 100% tests passed, 0 tests failed out of 1" <<'LINES'
build-windows/: built, no tests of its own, 61 s
build-web/: built, no tests of its own, 40 s
build/: 65 tests, 0 failed, 212 s
build-fuzz/: 1 tests, 0 failed, 70 s
66 passed, 0 failed
LINES

expect "a tree's tests failed, one did not build" 1 failed "build-windows 1 3 -
build 8 200 97% tests passed, 2 tests failed out of 65
build-release 0 150 100% tests passed, 0 tests failed out of 53" <<'LINES'
build-windows/: FAILED with status 1 before any test ran, 3 s (see build-logs/build-windows.log)
build/: 65 tests, 2 failed, 200 s
build-release/: 53 tests, 0 failed, 150 s
116 passed, 3 failed
LINES

expect "a step that failed after its tests" 1 after "build-asan 2 90 100% tests passed, 0 tests failed out of 51" <<'LINES'
build-asan/: 51 tests, all passed, but the step ended with status 2, 90 s
51 passed, 1 failed
LINES
exit $failed
