#!/usr/bin/env bash
# Installs what the tests need (Debian packages, when run as root), then
# builds and runs every test:
#   build-windows/  handview.exe, cross-built with MinGW-w64 (scripts/build-windows.sh)
#   build-web/   the page, built with emscripten (scripts/build-web.sh); and
#                Lighthouse, for its audits, in tests/web/lighthouse/,
#                puppeteer-core, to drive Firefox, and axe-core, in tests/web/, and
#                ESLint, for the lint check, in tests/lint/ (npm ci)
#   build/       the shipped build: unit tests, end-to-end suite, hardening check,
#                the documents and the run command, handview.exe under Wine, and
#                the page in headless Chromium, Firefox ESR and WebKitGTK
#   build-release/  the same tests in a Release build, and the Debian package
#   build-asan/  the same tests with AddressSanitizer and UndefinedBehaviorSanitizer
#   build-fuzz/  the handler fuzz target (clang, libFuzzer), run for a bounded time
# Every tree is built and tested even when one fails; then a line for each
# says its tests, failures and time, and the last line, "N passed, N
# failed", all of them; the status is not 0 when any failed.
# FUZZ_SECONDS (default 60) sets how long the fuzzer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

find_clang_runtime
packages=(
    cmake g++ make                                         # the build
    freeglut3-dev libglu1-mesa-dev libgl-dev               # the viewer
    libgl1-mesa-dri                                        # software GL (llvmpipe) for the X server
    libgtest-dev                                           # unit tests
    xvfb libx11-dev libxtst-dev libxdamage-dev libpng-dev  # end-to-end suite
    weston xwayland                                        # ... and under a Wayland compositor
    clang ${clang_runtime:+"$clang_runtime"}               # fuzzing: clang and its runtimes
    binutils                                               # readelf, for the hardening check
    groff man-db desktop-file-utils                        # the manual page and the menu entry
    lintian dpkg-dev xdotool                               # the Debian package, and its window
    g++-mingw-w64-x86-64 wine wine64 openbox               # the Windows build, running it, and resizing it
    icoutils unzip file                                    # the Windows program's resources, zip and installer
    clang-format clang-tidy shellcheck                     # the style and lint checks
    emscripten node-acorn nodejs chromium                  # the web build, and its page in a browser
    firefox-esr webkit2gtk-driver x11-utils xclip          # ... in the other two engines, and their clipboard
    orca speech-dispatcher speech-dispatcher-espeak-ng     # ... heard with a screen reader (espeak-ng: Debian 13's
    dbus-daemon x11-xserver-utils                          #     speech-dispatcher will not start without it), its bus, xset
    faketime diffoscope-minimal                            # the release, built twice to the same bytes
)
# npm, for Lighthouse: Debian's, unless the Node.js installed brings its own.
command -v npm >/dev/null || packages+=(npm)
need_packages "The test command" "${packages[@]}"
jobs=$(nproc)
# Each tree is a preset of CMakePresets.json; the options live there.
# Every step runs even when one before it failed; each one's output is kept
# in build-logs/ for the verdict at the end (scripts/test_summary.sh).
. scripts/test_summary.sh
logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"

# step NAME TITLE COMMAND...: runs COMMAND, its output shown and kept.
step() {
    local name=$1 title=$2 started=$SECONDS status
    shift 2
    echo "== $title"
    set +e
    ("$@") 2>&1 | tee "$logs/$name.log"
    status=${PIPESTATUS[0]}
    set -e
    echo "$name $status $((SECONDS - started))" >>"$logs/steps"
}

# tree PRESET [CONFIGURE OPTION]...: configures, builds and tests one tree.
tree() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" && cmake --build --preset "$preset" -j"$jobs" && ctest --preset "$preset" -j"$jobs"
}

web() {
    scripts/build-web.sh &&
        echo "== Lighthouse for the page's audits (npm, the versions in tests/web/lighthouse/package-lock.json)" &&
        npm ci --prefix tests/web/lighthouse --no-audit --no-fund --loglevel=error &&
        echo "== ESLint for the lint check (npm, the versions in tests/lint/package-lock.json)" &&
        npm ci --prefix tests/lint --no-audit --no-fund --loglevel=error &&
        echo "== puppeteer-core to drive Firefox, and axe-core, in the web tests (npm, the versions in tests/web/package-lock.json)" &&
        npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
}

fuzz() {
    cmake --preset fuzz -DHANDVIEW_FUZZ_SECONDS="${FUZZ_SECONDS:-60}" && cmake --build --preset fuzz -j"$jobs" &&
        ctest --preset fuzz --verbose
}

step build-windows "the Windows build" scripts/build-windows.sh
step build-web "the web build" web
step build "the shipped build, with the style and lint checks" \
    tree shipped -DHANDVIEW_WINDOWS_EXE="$PWD/build-windows/handview.exe" -DHANDVIEW_WEB_DIR="$PWD/build-web"
step build-release "the Release build, and the Debian package made from it" tree release
step build-asan "with AddressSanitizer and UndefinedBehaviorSanitizer" tree asan
step build-fuzz "fuzzing the handlers for ${FUZZ_SECONDS:-60} s" fuzz

echo "== the verdict"
summarise "$logs"
