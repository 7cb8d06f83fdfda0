#!/usr/bin/env bash
# Builds the viewer and starts it, handing it every argument given here.
# As root it first installs the Debian packages the build and the viewer need;
# as any other user it names the missing ones, with the line that installs
# them, and stops before building anything. The build's progress goes to
# standard error, so that standard output is the viewer's alone; --help and
# --version (as the first argument, as the viewer takes them) need no display.
#   scripts/run.sh [ARGUMENT]...
# HANDVIEW_BUILD_DIR (default build) is the build tree to use.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${HANDVIEW_BUILD_DIR:-build}
. scripts/packages.sh

packages=(
    cmake g++ make                            # the build
    freeglut3-dev libglu1-mesa-dev libgl-dev  # GLUT, GLU and GL to build against
    libgl1-mesa-dri                           # Mesa's software renderer, for machines without a GPU
)
need_packages "handview" "${packages[@]}"

needs_display=yes
case "${1:-}" in
    --help | --version) needs_display= ;;
esac
if [ -n "$needs_display" ] && [ -z "${DISPLAY:-}" ]; then
    echo "handview: no display to open: DISPLAY is not set (start it from a desktop session)" >&2
    exit 1
fi

# Configured once, as the test command configures build/ (its preset), but
# needing none of the tests' packages; later runs only bring the viewer up to date.
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake --preset shipped -B "$build" -DHANDVIEW_REQUIRE_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target handview -j"$(nproc)" >&2
exec "$build/handview" "$@"
