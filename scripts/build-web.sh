#!/usr/bin/env bash
# Builds the viewer for the web with Debian's emscripten and leaves the page
# in build-web/: index.html, its script and style, its icon, and the
# handview.js and handview.wasm it loads, all a static web server needs to
# serve it as it is (nothing is fetched from anywhere else). The CMake tree
# is build-emscripten/ (the web preset).
#
# As root it installs the Debian packages it needs; as any other user it
# names the missing ones and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

packages=(
    cmake make      # the build
    emscripten      # the compiler to WebAssembly, and its WebGL library
    node-acorn      # the parser emscripten's JavaScript optimiser runs on
)
need_packages "The web build" "${packages[@]}"
# Debian keeps the optimiser's modules in /usr/share/nodejs, where a Node.js
# from elsewhere does not look by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

echo "== building the page"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
rm -rf build-web
cmake --install build-emscripten >/dev/null
echo "built $PWD/build-web/ ($(du -cb build-web/* | tail -n 1 | cut -f1) bytes)"
