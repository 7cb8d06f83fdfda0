#!/usr/bin/env bash
# The release is reproducible: what scripts/release.sh --here builds on this
# machine (the source tarball, this Debian release's package, the Windows zip
# and installer, the page's zip) is built twice from the committed tree, in
# two clones of different depth and name, with different time zones,
# locales and umasks, the second with the clock 7 hours ahead (faketime),
# and each file must come out the same, byte for byte; where one does not,
# diffoscope says how it differs. The user is the same for both: every
# archive names its members' owner itself (root, or none).
#   check_release.sh SOURCE_TREE SCRATCH
# The clones are of the tree's HEAD: what is not committed is not tested.
set -u
tree=$1 scratch=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/check_lib.sh"
rm -rf "$scratch"
mkdir -p "$scratch/a" "$scratch/the/second/build"
first=$scratch/a/handview
second=$scratch/the/second/build/another-name
# The tree may belong to another user than the one who runs the tests: git
# reads it only when a global setting names it safe (one of the command line
# is not enough for the clone's other end).
printf '[safe]\n\tdirectory = %s\n\tdirectory = %s/.git\n' "$tree" "$tree" >"$scratch/gitconfig"
clone() { GIT_CONFIG_GLOBAL=$scratch/gitconfig git clone --quiet "$tree" "$1"; }
clone "$first" && clone "$second" || { echo "FAIL: git clone of $tree (the release is made from a commit of a git work tree)"; exit 1; }

# freeglut's source, which scripts/build-windows.sh fetches with apt, is
# given to each clone from the tree's own build (or the first clone's), so
# that no build here goes to the network: the second build's clock is not
# the real one, and apt checks the archives' signatures against the clock
# (one run in twenty had a signature refused there).
seed_glut() {
    compgen -G "$1/build-windows/freeglut-source/*/CMakeLists.txt" >/dev/null || return 0
    mkdir -p "$2/build-windows"
    cp -a "$1/build-windows/freeglut-source" "$2/build-windows/"
}

# One build after the other, so that the files each writes have times of
# their own (builds side by side write theirs in the same second). The
# second's clock runs 7 hours ahead for whatever reads the time; the files'
# own times are read as the kernel keeps them (NO_FAKE_STAT), as they would
# be with a clock that was really set so.
seed_glut "$tree" "$first"
(cd "$first" && umask 022 && TZ=UTC LC_ALL=C.UTF-8 scripts/release.sh --here "$scratch/out-1") \
    >"$scratch/build-1.log" 2>&1 && status_one=0 || status_one=$?
seed_glut "$first" "$second"
(cd "$second" && umask 077 && TZ=Pacific/Kiritimati LC_ALL=C NO_FAKE_STAT=1 faketime -f +7h \
    scripts/release.sh --here "$scratch/out-2") >"$scratch/build-2.log" 2>&1 && status_two=0 || status_two=$?
for n in 1 2; do
    status=$([ "$n" = 1 ] && echo "$status_one" || echo "$status_two")
    if [ "$status" -eq 0 ]; then
        pass "build $n: $(cd "$scratch/out-$n" && export LC_ALL=C && printf '%s ' *)"
    else
        tail -n 30 "$scratch/build-$n.log"
        fail "build $n gave status $status (see $scratch/build-$n.log)"
    fi
done
[ "$failed" -eq 0 ] || exit 1

names_one=$(cd "$scratch/out-1" && LC_ALL=C ls)
names_two=$(cd "$scratch/out-2" && LC_ALL=C ls)
[ "$names_one" = "$names_two" ] && [ "$(wc -l <<<"$names_one")" -eq 5 ] && pass "the same five files" ||
    fail "the builds made different files: '$names_one' and '$names_two'"
for f in $names_one; do
    [ -f "$scratch/out-2/$f" ] || continue
    if cmp -s "$scratch/out-1/$f" "$scratch/out-2/$f"; then
        pass "$f: the same bytes ($(sha256sum <"$scratch/out-1/$f" | cut -c1-16)…)"
    else
        fail "$f differs between the builds:"
        diffoscope --no-progress --text - "$scratch/out-1/$f" "$scratch/out-2/$f" 2>&1 | head -n 200
    fi
done
exit "$failed"
