#!/usr/bin/env bash
# The web tests' files, one after another, in one engine's browser on an X
# server of their own with a window manager (which gives the browser's
# window the focus, as a desktop does): the rows of the table of cases in
# tests/web/engines.mjs that the engine can drive, the others reported as
# skipped with their reason. The screen is larger than the largest page the
# tests ask for (2560 x 1440, and 1280 x 1024 at two device pixels a CSS
# pixel) with a browser's toolbar above it.
#   check_web_engine.sh ENGINE NODE WORK_DIR TEST_FILE...
# HANDVIEW_WEB_DIR and the rest of the web tests' environment as for them.
set -u
engine=$1 node=$2 work=$3
shift 3
. "$(dirname "$0")/check_lib.sh"
rm -rf "$work"
mkdir -p "$work"
start_xvfb "$work" 2800x2200 || exit 1
openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
trap 'kill "$openbox_pid" "$XVFB_PID" 2>/dev/null' EXIT
# A desktop's session has its window manager running before any browser.
for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
export HANDVIEW_ENGINE=$engine
for file in "$@"; do
    echo "== ${file##*/} in $engine"
    if "$node" --test "$file"; then
        pass "${file##*/} in $engine"
    else
        fail "${file##*/} in $engine"
    fi
done
exit $failed
