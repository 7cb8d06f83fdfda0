#!/usr/bin/env bash
# Installs what the tests need (Debian packages, when run as root), then
# builds and runs every test:
#   build-windows/  handview.exe, cross-built with MinGW-w64 (scripts/build-windows.sh)
#   build/       the shipped build: unit tests, end-to-end suite, hardening check,
#                the documents and the run command, and handview.exe under Wine
#   build-release/  the same tests in a Release build, and the Debian package
#   build-asan/  the same tests with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-fuzz/  the handler fuzz target (clang, libFuzzer), run for a bounded time
# FUZZ_SECONDS (default 60) sets how long the fuzzer runs.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake g++ make                                         # the build
    freeglut3-dev libglu1-mesa-dev libgl-dev               # the viewer
    libgl1-mesa-dri                                        # software GL (llvmpipe) for the X server
    libgtest-dev                                           # unit tests
    xvfb libx11-dev libxtst-dev libxdamage-dev libpng-dev  # end-to-end suite
    clang libclang-rt-14-dev                               # fuzzing
    binutils                                               # readelf, for the hardening check
    groff man-db desktop-file-utils                        # the manual page and the menu entry
    lintian dpkg-dev xdotool                               # the Debian package, and its window
    g++-mingw-w64-x86-64 wine wine64                       # the Windows build, and running it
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
jobs=$(nproc)

echo "== the Windows build"
scripts/build-windows.sh

echo "== the shipped build"
cmake -S . -B build -DHANDVIEW_WERROR=ON -DHANDVIEW_REQUIRE_TESTS=ON -DHANDVIEW_WINDOWS_EXE="$PWD/build-windows/handview.exe"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE package

echo "== the Release build, and the Debian package made from it"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DHANDVIEW_WERROR=ON -DHANDVIEW_REQUIRE_TESTS=ON
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs" -LE setup

echo "== with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DHANDVIEW_WERROR=ON -DHANDVIEW_REQUIRE_TESTS=ON -DHANDVIEW_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE setup

echo "== fuzzing the handlers for ${FUZZ_SECONDS:-60} s"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DHANDVIEW_WERROR=ON -DHANDVIEW_FUZZ=ON
cmake --build build-fuzz --target fuzz_handlers -j"$jobs"
work=build-fuzz/corpus
mkdir -p "$work"
# New inputs go to the build's own folder; the committed seeds are only read.
# A crash leaves its input in build-fuzz/ (add it to fuzz/corpus/ once fixed).
build-fuzz/fuzz/fuzz_handlers "$work" fuzz/corpus -max_total_time="${FUZZ_SECONDS:-60}" -max_len=1024 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1
