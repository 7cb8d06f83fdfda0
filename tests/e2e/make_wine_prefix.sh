#!/bin/sh
# Makes a fresh Wine prefix for the Windows cases, inside the build tree.
#   make_wine_prefix.sh PREFIX WINESERVER
# No Mono or Gecko installer is offered, no menu entry is written into this
# machine's desktop, and no display is needed.
set -eu
prefix=$1 wineserver=$2
rm -rf "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
wine wineboot --init
"$wineserver" -w
test -f "$prefix/system.reg"
