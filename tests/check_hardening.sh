#!/usr/bin/env bash
# Checks a built executable for the usual hardening: a position-independent
# executable, full RELRO, the stack protector and _FORTIFY_SOURCE.
#   check_hardening.sh BINARY [PROBE]
# PROBE is a program built with the same flags whose one function the strong
# stack protector must guard: it tells whether the protector is on when the
# binary has nothing to guard and no debug info (an optimised Release build).
set -u
. "$(cd "$(dirname "$0")" && pwd)/check_lib.sh"
binary=$1
probe=${2:-}

header=$(readelf -hW "$binary") || { echo "cannot read $binary"; exit 1; }
segments=$(readelf -lW "$binary")
dynamic=$(readelf -dW "$binary")
symbols=$(readelf --dyn-syms -W "$binary")

grep -q 'Type:.*DYN' <<<"$header" && grep -q 'PIE' <<<"$dynamic" \
    && pass "position-independent executable" || fail "not a position-independent executable"
grep -q 'GNU_RELRO' <<<"$segments" && pass "RELRO segment" || fail "no GNU_RELRO segment"
grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" && pass "bind now (full RELRO)" || fail "lazy binding: RELRO is partial"
grep -Eq '__[a-z]+_chk@' <<<"$symbols" && pass "fortified calls ($(grep -Eo '__[a-z]+_chk' <<<"$symbols" | sort -u | tr '\n' ' '))" \
    || fail "no fortified (__*_chk) calls: _FORTIFY_SOURCE is off"

# The stack protector leaves a trace only in functions it guards; with none
# to guard, the compiler's own record of its options in the debug info tells,
# and without debug info the probe built with the same flags does.
guarded() { readelf --dyn-syms -W "$1" | grep -q '__stack_chk_fail'; }
if guarded "$binary"; then
    pass "stack protector (__stack_chk_fail)"
else
    producers=$(readelf --debug-dump=info "$binary" 2>/dev/null | grep 'DW_AT_producer')
    if [ -z "$producers" ]; then
        if [ -z "$probe" ]; then
            fail "no guarded function and no debug info: cannot tell whether the stack protector is on"
        elif guarded "$probe"; then
            pass "stack protector (nothing here to guard; the same flags guard the probe's buffer)"
        else
            fail "the same flags leave the probe's buffer unguarded: the stack protector is off"
        fi
    elif grep -qv -e '-fstack-protector-strong' -e '-fstack-protector-all' <<<"$producers"; then
        fail "a unit was compiled without the stack protector"
    else
        pass "stack protector (every unit compiled with it)"
    fi
fi
exit $failed
