# shellcheck shell=bash
# Sourced by scripts/test.sh: the verdict of a run of the test command.
#   summarise DIR
# DIR holds `steps`, a line for each step run ("NAME STATUS SECONDS"), and
# NAME.log, what it printed. Prints a line for each step: the tests its
# CTest ran and how many failed, or that it built what it builds, or that it
# failed before any test ran; then, alone on the last line, "N passed, N
# failed" for the whole run. Returns 1 when anything failed. Safe under
# set -euo pipefail, as the test command runs it.
summarise() {
    local dir=$1 name status seconds line total failures passed=0 failed=0
    while read -r name status seconds; do
        line=$({ grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$dir/$name.log" || true; } | tail -n 1)
        if [ -n "$line" ]; then
            failures=$(sed -E 's/.* ([0-9]+) tests? failed out of .*/\1/' <<<"$line")
            total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
            passed=$((passed + total - failures))
            # A step that failed after its tests passed still fails.
            if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
                failures=1
                echo "$name/: $total tests, all passed, but the step ended with status $status, ${seconds} s"
            else
                echo "$name/: $total tests, $failures failed, ${seconds} s"
            fi
            failed=$((failed + failures))
        elif [ "$status" -eq 0 ]; then
            echo "$name/: built, no tests of its own, ${seconds} s"
        else
            failed=$((failed + 1))
            echo "$name/: FAILED with status $status before any test ran, ${seconds} s (see build-logs/$name.log)"
        fi
    done <"$dir/steps"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
