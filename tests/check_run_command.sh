#!/usr/bin/env bash
# Checks the README's run command, scripts/run.sh, in each of its cases:
#   - a plain user with a package missing: it names the package and the one
#     line that installs it, exits non-zero and builds nothing;
#   - root with packages missing: it runs apt-get for exactly those (a stand-in
#     apt-get on PATH records what it is asked);
#   - no display: one line that says so, non-zero, nothing built; but --help
#     and --version need none, and their standard output is the viewer's
#     alone (the build's progress goes to standard error);
#   - everything there: it builds the viewer and starts it with the arguments
#     it was given, and the viewer's window opens and Escape ends it with 0.
# Which packages are installed is read through dpkg's own DPKG_ADMINDIR, here
# pointed at a copy of the machine's package database that lacks some.
#   check_run_command.sh SOURCE_DIR SCRATCH_DIR
set -u
source_dir=$1 scratch=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/check_lib.sh"
. "$source_dir/scripts/packages.sh"  # project_version

rm -rf "$scratch"
mkdir -p "$scratch"
# The plain user's cases run in a folder of /tmp, which that user can reach
# wherever the source tree is.
lone=$(mktemp -d /tmp/handview-run-command-XXXXXX)
chmod 755 "$lone"

# A copy of the package database without the named packages.
database_without() {
    local dir=$1
    shift
    mkdir -p "$dir/updates"
    awk -v drop=" $* " 'BEGIN { RS = ""; ORS = "\n\n" }
        { name = $0; sub(/^Package: /, "", name); sub(/\n.*/, "", name) }
        index(drop, " " name " ") == 0' /var/lib/dpkg/status >"$dir/status"
    chmod -R a+rX "$dir"
}
# A tree holding only the run command, so that nothing it might build can
# touch the real one.
lone_tree() {
    mkdir -p "$1/scripts"
    cp "$source_dir/scripts/run.sh" "$source_dir/scripts/packages.sh" "$1/scripts/"
    chmod -R a+rX "$1"
}
as_plain_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    else
        "$@"
    fi
}

database_without "$lone/db-missing" libgl1-mesa-dri freeglut3-dev
DPKG_ADMINDIR=$lone/db-missing dpkg-query -W -f='${Status}' freeglut3-dev 2>/dev/null | grep -q 'ok installed' \
    && fail "the stand-in database still has freeglut3-dev installed"

# A plain user with packages missing.
lone_tree "$lone/plain"
as_plain_user env DPKG_ADMINDIR="$lone/db-missing" DISPLAY=:0 "$lone/plain/scripts/run.sh" \
    >"$scratch/plain.out" 2>"$scratch/plain.err"
status=$?
err=$(cat "$scratch/plain.err")
[ "$status" -ne 0 ] && pass "plain user, packages missing: status $status" || fail "plain user: status 0"
grep -q 'freeglut3-dev libgl1-mesa-dri' <<<"$err" && pass "names the missing packages" || fail "names: $err"
grep -qx '  sudo apt-get install freeglut3-dev libgl1-mesa-dri' <<<"$err" && pass "gives the line that installs them" \
    || fail "no install line: $err"
[ ! -s "$scratch/plain.out" ] && [ "$(ls -A "$lone/plain")" = scripts ] && pass "and did nothing else" \
    || fail "left $(ls -A "$lone/plain") and printed $(cat "$scratch/plain.out")"

# Root with packages missing: apt-get is asked for exactly those.
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$scratch/fake-bin"
    printf '#!/bin/sh\necho "apt-get $*" >>"%s/apt-get.log"\n' "$scratch" >"$scratch/fake-bin/apt-get"
    chmod 755 "$scratch/fake-bin/apt-get"
    lone_tree "$scratch/root"
    env -u DISPLAY PATH="$scratch/fake-bin:$PATH" DPKG_ADMINDIR="$lone/db-missing" "$scratch/root/scripts/run.sh" \
        >"$scratch/root.out" 2>"$scratch/root.err"
    status=$?
    expected=$'apt-get update\napt-get install -y --no-install-recommends freeglut3-dev libgl1-mesa-dri'
    [ "$(cat "$scratch/apt-get.log" 2>/dev/null)" = "$expected" ] && pass "root: apt-get installs the missing packages" \
        || fail "root: apt-get was asked: $(cat "$scratch/apt-get.log" 2>/dev/null)"
    [ "$status" -ne 0 ] && grep -q 'DISPLAY is not set' "$scratch/root.err" \
        && pass "root: then stops for want of a display" || fail "root: status $status, $(cat "$scratch/root.err")"
else
    echo "skip: root with packages missing (not root here)"
fi

# No display: one line, non-zero, nothing built.
lone_tree "$lone/nodisplay"
as_plain_user env -u DISPLAY "$lone/nodisplay/scripts/run.sh" >"$scratch/nodisplay.out" 2>"$scratch/nodisplay.err"
status=$?
[ "$status" -ne 0 ] && [ "$(wc -l <"$scratch/nodisplay.err")" -eq 1 ] && grep -q 'no display' "$scratch/nodisplay.err" \
    && [ "$(ls -A "$lone/nodisplay")" = scripts ] && pass "no display: $(cat "$scratch/nodisplay.err")" \
    || fail "no display: status $status, $(cat "$scratch/nodisplay.err"), left $(ls -A "$lone/nodisplay")"
rm -rf "$lone"

# Everything there: a build of its own, the arguments handed over.
build=$scratch/build
out=$(DISPLAY=:0 HANDVIEW_BUILD_DIR="$build" "$source_dir/scripts/run.sh" --version 2>"$scratch/build.err")
status=$?
[ "$status" -eq 0 ] && [ "$out" = "handview $(project_version "$source_dir")" ] && pass "builds the viewer and hands it its arguments (--version)" \
    || fail "build and --version: status $status, $out $(cat "$scratch/build.err")"
grep -q 'Built target handview' "$scratch/build.err" && pass "the build's progress went to standard error" \
    || fail "no build progress on standard error: $(cat "$scratch/build.err")"
[ -x "$build/handview" ] && [ ! -e "$build/tests/unit_tests" ] && pass "built the viewer alone" \
    || fail "the build tree holds $(ls "$build")"

# --help and --version without a display: the viewer's text alone on standard output.
for option in --help --version; do
    out=$(env -u DISPLAY HANDVIEW_BUILD_DIR="$build" "$source_dir/scripts/run.sh" "$option" 2>"$scratch/info.err")
    status=$?
    [ "$status" -eq 0 ] && [ "$out" = "$(env -u DISPLAY "$build/handview" "$option")" ] \
        && pass "$option without a display: the viewer's text alone on standard output" \
        || fail "$option without a display: status $status, $(head -n 3 <<<"$out") $(cat "$scratch/info.err")"
done

start_xvfb "$scratch" || exit 1
HANDVIEW_BUILD_DIR="$build" "$source_dir/scripts/run.sh" -sync >"$scratch/run.out" 2>"$scratch/run.err" &
runner=$!
if window=$(find_window 'handview$'); then
    pass "a second run opens the window"
    press_escape "$window"
    wait_status "$runner" 10
    [ "$STATUS" = 0 ] && pass "Escape ends it with status 0" || fail "after Escape: $STATUS; $(cat "$scratch/run.err")"
else
    fail "no window; $(cat "$scratch/run.err")"
    kill "$runner" 2>/dev/null
fi

# A display that cannot be reached: the toolkit's own message says which.
HANDVIEW_BUILD_DIR="$build" DISPLAY=:4242 "$source_dir/scripts/run.sh" >/dev/null 2>"$scratch/unreachable.err"
status=$?
unreachable=$(tail -n 1 "$scratch/unreachable.err")
[ "$status" -ne 0 ] && grep -q "failed to open display ':4242'" <<<"$unreachable" \
    && pass "unreachable display: status $status, $unreachable" || fail "unreachable display: $status, $unreachable"
exit $failed
