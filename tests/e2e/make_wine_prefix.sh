#!/bin/sh
# Makes a fresh Wine prefix for the Windows cases, inside the build tree.
#   make_wine_prefix.sh PREFIX WINESERVER
# No Mono or Gecko installer is offered, no menu entry is written into this
# machine's desktop, and no display is needed.
set -eu
prefix=$1 wineserver=$2
rm -rf "$prefix"
# Wine's own errors are kept (its other messages are not): with each step
# that fails saying so, with its status, they are what the caller shows
# when no prefix was made.
export WINEPREFIX="$prefix" WINEDEBUG=-all,err+all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
wine wineboot --init || { status=$?; echo "wineboot --init ended with status $status" >&2; exit "$status"; }
"$wineserver" -w || { status=$?; echo "wineserver -w ended with status $status" >&2; exit "$status"; }
test -f "$prefix/system.reg" || { echo "wineboot ended, but $prefix has no system.reg" >&2; exit 1; }
