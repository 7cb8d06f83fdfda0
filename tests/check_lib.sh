# shellcheck shell=bash
# Shell helpers for the checks written as scripts: their verdicts, and
# running a program in a private X server (which needs Xvfb and xdotool).
# Source it; the script ends with `exit $failed`.

# shellcheck disable=SC2034 # failed (and STATUS below) are for the scripts that source this
failed=0
failures=0
fail() { echo "FAIL: $*"; failed=1; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }
# pass_since COUNT TEXT: "ok" for TEXT only when no check failed since
# $failures was COUNT: a loop's items fail one by one, and its "ok" is for all.
pass_since() { if [ "$failures" -eq "$1" ]; then pass "$2"; fi; }

# broken_links DIR: the files that DIR/README.md and DIR/docs/*.md link
# (relative links, not addresses or anchors) and DIR lacks, as
# "README.md:docs/web.md", one line each; nothing when every one is there.
broken_links() {
    local dir=$1 doc link
    for doc in "$dir/README.md" "$dir"/docs/*.md; do
        [ -f "$doc" ] || continue
        while IFS= read -r link; do
            [ -e "$(dirname "$doc")/$link" ] || echo "${doc#"$dir"/}:$link"
        done < <(grep -o '](\([^)#:]*\))' "$doc" | sed 's/^](//; s/)$//')
    done
}

# start_xvfb DIR [WxH]: starts Xvfb (a screen of 1280x1024 unless given) on
# a display it picks itself (-displayfd) and exports DISPLAY; the server ends
# with the calling shell. It never resets:
# an Xvfb whose last client leaves resets itself, and refuses whoever
# connects meanwhile, and the checks' xdotool calls come and go while the
# viewer they wait for starts.
start_xvfb() {
    local numberfile=$1/display-number
    : >"$numberfile"
    Xvfb -displayfd 3 -screen 0 "${2:-1280x1024}x24" -nolisten tcp -noreset 3>"$numberfile" >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
    local i
    for ((i = 0; i < 400; i++)); do
        if grep -q '^[0-9][0-9]*$' "$numberfile"; then
            DISPLAY=":$(cat "$numberfile")"
            export DISPLAY
            return 0
        fi
        sleep 0.05
    done
    echo "Xvfb did not start" >&2
    return 1
}

# find_window REGEX: prints the id of a mapped window whose name matches,
# waiting up to 30 s for one; fails when none appears.
find_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .
}

# press_escape WINDOW: real key events (XTest) with the pointer over the window.
press_escape() {
    xdotool mousemove --window "$1" 20 20 key Escape
}

# wait_status PID SECONDS: waits for a child of this shell to end and sets
# STATUS to its exit status, or to "running" (and ends it) when it is still
# running after SECONDS. Not in a $(...): only this shell can wait for its child.
wait_status() {
    local pid=$1 i
    for ((i = 0; i < $2 * 20; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            # shellcheck disable=SC2034 # read by the script that sources this
            STATUS=$?
            return 0
        fi
        sleep 0.05
    done
    kill "$pid" 2>/dev/null
    STATUS=running
}
