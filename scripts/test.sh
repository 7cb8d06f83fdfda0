#!/usr/bin/env bash
# Installs what the tests need (Debian packages, when run as root), then
# builds the viewer and every test and runs them all with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake g++ make                                   # the build
    freeglut3-dev libglu1-mesa-dev libgl-dev         # the viewer
    libgl1-mesa-dri                                  # software GL (llvmpipe) for the X server
    libgtest-dev                                     # unit tests
    xvfb libx11-dev libxtst-dev libxdamage-dev libpng-dev  # end-to-end suite
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "The tests need these Debian packages, not installed here: ${missing[*]}" >&2
        echo "Install them (sudo apt-get install ${missing[*]}) or run this script as root." >&2
        exit 1
    fi
fi

cmake -S . -B build -DHANDVIEW_WERROR=ON -DHANDVIEW_REQUIRE_TESTS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
