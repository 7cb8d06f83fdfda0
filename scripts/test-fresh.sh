#!/usr/bin/env bash
# Proves the README's two commands on fresh Debian machines. For each release
# named (both when none is), it makes a clean root with mmdebstrap (a minimal
# system and git), clones the committed tree into it, and there runs:
#   1. scripts/run.sh as a plain user: it must name the missing packages,
#      give the line that installs them, build nothing and exit 1;
#   2. scripts/run.sh as root: it must install them, build the viewer and open
#      its 636 x 512 window in a private Xvfb of this machine, whose socket is
#      bound into the root; Escape must end it with status 0;
#   3. scripts/test.sh as root: every test must pass.
# The root's packages come from the Debian archives this machine's apt uses,
# with the release's own suites. Its mounts live in a mount namespace of
# their own, its processes in a process namespace of their own; when it is
# done they are unmounted, and the root is removed only when nothing is
# mounted under it. Logs are kept in build-fresh/RELEASE/.
#
# Runs as root (mmdebstrap, chroot and mounts need it) and installs what it
# needs itself. Not part of the test command: each release takes many minutes.
#   scripts/test-fresh.sh [bookworm|trixie]...
# HANDVIEW_FRESH_DIR (default /var/tmp) is where the roots are made.
# HANDVIEW_FRESH_REPEAT="RUNS [WEB_RUNS]" adds a step 4: scripts/test-repeat.sh
# with those counts, once the tests have passed.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
. scripts/packages.sh
. scripts/fresh_root.sh
. tests/check_lib.sh

releases=("$@")
((${#releases[@]})) || releases=(bookworm trixie)
for release in "${releases[@]}"; do
    case $release in
        bookworm | trixie) ;;
        *) echo "usage: scripts/test-fresh.sh [bookworm|trixie]... (not '$release')" >&2; exit 2 ;;
    esac
done
if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/test-fresh.sh makes roots with mmdebstrap and chroot: run it as root" >&2
    exit 1
fi
if [ -n "${HANDVIEW_FRESH_REPEAT:-}" ] && ! [[ $HANDVIEW_FRESH_REPEAT =~ ^[0-9]+( [0-9]+)?$ ]]; then
    echo "HANDVIEW_FRESH_REPEAT is one or two counts, such as \"20 10\" (not '$HANDVIEW_FRESH_REPEAT')" >&2
    exit 2
fi
need_packages "The fresh-machine check" mmdebstrap git xvfb xdotool util-linux mount

if [ -z "$(archive_uri Debian)" ]; then
    echo "this machine's apt lists name no Debian archive (run apt-get update)" >&2
    exit 1
fi
trap cleanup EXIT

# The steps inside the root, run in a mount namespace of its own (see the end).
steps() {
    local logs=$1 display_number=$2 started status window geometry
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mkdir -p "$root/tmp/.X11-unix"
    chmod 1777 "$root/tmp/.X11-unix"
    touch "$root/tmp/.X11-unix/X$display_number"
    mount --bind "/tmp/.X11-unix/X$display_number" "$root/tmp/.X11-unix/X$display_number"
    export DISPLAY=:$display_number

    started=$SECONDS
    in_root nobody scripts/run.sh >"$logs/run-plain.out" 2>"$logs/run-plain.err" && status=0 || status=$?
    [ "$status" -eq 1 ] && pass "plain user: run.sh stops with status 1" || fail "plain user: run.sh gave status $status"
    grep -q '^  sudo apt-get install .*freeglut3-dev' "$logs/run-plain.err" &&
        grep -q 'needs these Debian packages' "$logs/run-plain.err" &&
        pass "plain user: it names the missing packages: $(grep 'sudo apt-get' "$logs/run-plain.err")" ||
        fail "plain user: no package named: $(cat "$logs/run-plain.err")"
    [ ! -s "$logs/run-plain.out" ] && pass "plain user: nothing else done" ||
        fail "plain user: it went on: $(head -n 5 "$logs/run-plain.out")"

    in_root root scripts/run.sh >"$logs/run-root.log" 2>&1 &
    local run_pid=$!
    window=
    for ((i = 0; i < 1200; i++)); do
        window=$(xdotool search --onlyvisible --name '^build/handview$' 2>/dev/null | head -n 1) || true
        [ -z "$window" ] && kill -0 "$run_pid" 2>/dev/null || break
        sleep 1
    done
    if [ -n "$window" ]; then
        geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
        [ "$geometry" = 636x512 ] && pass "root: run.sh opens the window, $geometry" ||
            fail "root: the window is $geometry, not 636x512"
        press_escape "$window"
        wait_status "$run_pid" 30
        [ "$STATUS" = 0 ] && pass "root: Escape ends it with status 0" || fail "root: after Escape, status $STATUS"
    else
        wait_status "$run_pid" 1
        fail "root: no window opened (run.sh: status $STATUS; see $logs/run-root.log)"
    fi
    echo "   run.sh took $((SECONDS - started)) s"
    umount "$root/tmp/.X11-unix/X$display_number"
    rm -f "$root/tmp/.X11-unix/X$display_number"
    unset DISPLAY

    started=$SECONDS
    in_root root scripts/test.sh >"$logs/test.log" 2>&1 && status=0 || status=$?
    [ "$status" -eq 0 ] && pass "root: test.sh passes" || fail "root: test.sh gave status $status (see $logs/test.log)"
    grep -E '^[0-9]+% tests passed' "$logs/test.log" | sed 's/^/   /' || true
    echo "   test.sh took $((SECONDS - started)) s"

    if [ -n "${HANDVIEW_FRESH_REPEAT:-}" ]; then
        started=$SECONDS
        in_root root "scripts/test-repeat.sh $HANDVIEW_FRESH_REPEAT" >"$logs/repeat.log" 2>&1 && status=0 || status=$?
        [ "$status" -eq 0 ] && pass "root: test-repeat.sh $HANDVIEW_FRESH_REPEAT passes" ||
            fail "root: test-repeat.sh $HANDVIEW_FRESH_REPEAT gave status $status (see $logs/repeat.log)"
        cp "$root/srv/handview/build-repeat/summary" "$logs/repeat-summary" 2>/dev/null && sed 's/^/   /' "$logs/repeat-summary" || true
        echo "   test-repeat.sh took $((SECONDS - started)) s"
    fi

    end_root_processes
    umount "$root/dev/shm" "$root/dev/pts" "$root/sys" "$root/proc"
    return "$failed"
}

overall=0
for release in "${releases[@]}"; do
    echo "== a fresh Debian $release"
    logs=$top/build-fresh/$release
    rm -rf "$logs"
    mkdir -p "$logs"
    started=$SECONDS
    if ! make_root "$release" "$logs"; then
        fail "$release: no root made"
        overall=1
        cleanup
        continue
    fi
    echo "   root made and the tree cloned ($(git -C "$root/srv/handview" log -1 --format=%h)) in $((SECONDS - started)) s"

    # This machine's X server for the window run.sh opens; start_xvfb sets an
    # exit trap of its own, which cleanup (which ends that server too) replaces.
    start_xvfb "$logs" && display_number=${DISPLAY#:} || display_number=
    xvfb_pid=$XVFB_PID
    trap cleanup EXIT
    unset DISPLAY
    if [ -z "$display_number" ]; then
        fail "$release: Xvfb did not start"
        overall=1
        cleanup
        continue
    fi

    export root
    export -f steps in_root end_root_processes press_escape wait_status pass fail
    export failed
    # A process namespace of its own too: its /proc shows the root's processes
    # alone, so a program there that looks for others of its kind (Orca will
    # not start beside another Orca of the user) does not see this machine's.
    if unshare --mount --pid --fork --propagation private bash -c 'steps "$@"' steps "$logs" "$display_number"; then
        echo "== Debian $release: passed in $((SECONDS - started)) s"
    else
        echo "== Debian $release: FAILED after $((SECONDS - started)) s"
        overall=1
    fi
    cleanup
done
exit "$overall"
