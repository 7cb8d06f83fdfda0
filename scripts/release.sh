#!/usr/bin/env bash
# Makes a release of the committed tree in dist/, bit for bit the same from
# the same commit, and checks it:
#   handview-VERSION.tar.gz               the commit's source (git archive)
#   handview_VERSION-1~deb12_amd64.deb    the Debian 12 package
#   handview_VERSION-1~deb13_amd64.deb    the Debian 13 package
#   handview-VERSION-win64.zip, .exe      the Windows zip and installer
#   handview-VERSION-web.zip              the page, for any static web server
#   SHA256SUMS                            their sums, as sha256sum -c reads them
# The package for the Debian release this machine runs is built here; the
# other one in a fresh root of that release (scripts/fresh_root.sh). VERSION
# is the one in CMakeLists.txt.
#
# Every time stamp is the commit's (SOURCE_DATE_EPOCH); the builds run with
# the umask 022, the time zone UTC and the locale C.UTF-8 whatever the
# caller's, and every archive holds its members in a fixed order with
# normalised modes and owners. The whole release runs as root (mmdebstrap and chroot need it); as
# any other user, --here and --deb name the packages they miss and stop.
#   scripts/release.sh                  the whole release, then its checks
#   scripts/release.sh --here OUT       only what this machine builds by itself
#                                       (no second root, no checks), into OUT;
#                                       the reproducibility test runs this
#   scripts/release.sh --deb OUT        only this Debian release's package
# Its checks run the Windows package check and the unit tests: they need what
# scripts/test.sh installs.
set -euo pipefail
mode=all out=
usage() { echo "usage: scripts/release.sh [--here OUT | --deb OUT]" >&2; exit 2; }
case ${1:-} in
    '') [ $# -eq 0 ] || usage ;;
    --here | --deb) [ $# -eq 2 ] || usage; mode=${1#--} out=$(realpath -m -- "$2") ;;
    *) usage ;;
esac
cd "$(dirname "$0")/.."
top=$PWD
if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
    echo "scripts/release.sh: the work tree has uncommitted changes; a release is made from a commit:" >&2
    git status --short >&2
    exit 1
fi
if [ "$mode" = all ] && [ "$(id -u)" -ne 0 ]; then
    echo "scripts/release.sh makes a root of the other Debian release with mmdebstrap: run it as root" >&2
    exit 1
fi

. scripts/packages.sh
need_packages "The release" cmake g++ make freeglut3-dev libglu1-mesa-dev libgl-dev dpkg-dev file gzip git lintian

umask 022
export TZ=UTC LC_ALL=C.UTF-8
unset LANG LANGUAGE
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
version=$(project_version .)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
. /etc/os-release
this_debian=$VERSION_ID
case $this_debian in
    12) other_debian=13 other_release=trixie ;;
    13) other_debian=12 other_release=bookworm ;;
    *) echo "scripts/release.sh runs on Debian 12 or 13 (this is $PRETTY_NAME)" >&2; exit 1 ;;
esac
step() { echo "== $*"; }

# deb_here OUT: the package for this machine's Debian release, into OUT.
deb_here() {
    local build=$top/build-dist/deb$this_debian
    rm -rf "$build"
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DHANDVIEW_DEBIAN_REVISION="1~deb$this_debian" >/dev/null
    cmake --build "$build" -j"$(nproc)" >/dev/null
    (cd "$build" && cpack -G DEB >/dev/null)
    cp "$build/handview_${version}-1~deb${this_debian}_amd64.deb" "$1/"
}

# Everything this machine builds by itself, into OUT.
build_here() {
    local out=$1
    mkdir -p "$out"
    step "the source: handview-$version.tar.gz"
    git -c tar.umask=022 archive --format=tar --prefix="handview-$version/" HEAD | gzip -9n >"$out/handview-$version.tar.gz"
    step "the Debian $this_debian package"
    deb_here "$out"
    step "the Windows program, zip and installer"
    scripts/build-windows.sh >"$top/build-dist/windows.log" 2>&1 || { cat "$top/build-dist/windows.log"; return 1; }
    cp "build-windows/handview-$version-win64.zip" "build-windows/handview-$version-win64.exe" "$out/"
    step "the page: handview-$version-web.zip"
    scripts/build-web.sh >"$top/build-dist/web.log" 2>&1 || { cat "$top/build-dist/web.log"; return 1; }
    (cd build-emscripten && cpack -G ZIP >/dev/null)
    cp "build-emscripten/handview-$version-web.zip" "$out/"
}

mkdir -p build-dist
case $mode in
    here) build_here "$out"; exit 0 ;;
    deb) mkdir -p "$out"; deb_here "$out"; exit 0 ;;
esac

started=$SECONDS
dist=$top/dist
rm -rf "$dist"
build_here "$dist"

step "the Debian $other_debian package, in a fresh Debian $other_release root"
. scripts/fresh_root.sh
need_packages "The release" mmdebstrap util-linux
logs=$top/build-dist/$other_release
rm -rf "$logs"
mkdir -p "$logs"
trap cleanup EXIT
make_root "$other_release" "$logs"
other_deb=handview_${version}-1~deb${other_debian}_amd64.deb
# Built there and checked there: lintian of that release.
if ! in_root root "scripts/release.sh --deb /srv/out && \
        lintian --fail-on error,warning /srv/out/$other_deb" >"$logs/build.log" 2>&1; then
    tail -n 30 "$logs/build.log"
    echo "FAIL: the Debian $other_debian package (see $logs/build.log)" >&2
    exit 1
fi
cp "$root/srv/out/$other_deb" "$dist/"
echo "   lintian on Debian $other_debian: clean"
cleanup
trap - EXIT

step "SHA256SUMS"
(cd "$dist" && files=() && for f in *; do if [ "$f" != SHA256SUMS ]; then files+=("$f"); fi; done &&
    sha256sum "${files[@]}" >SHA256SUMS)

step "checking the release"
failed=0
check() { if "$@"; then echo "ok:   $what"; else echo "FAIL: $what"; failed=1; fi; }
what="sha256sum -c SHA256SUMS" check sh -c "cd '$dist' && sha256sum --quiet -c SHA256SUMS"
what="lintian on Debian $this_debian: handview_${version}-1~deb${this_debian}_amd64.deb" \
    check lintian --fail-on error,warning "$dist/handview_${version}-1~deb${this_debian}_amd64.deb"
# The tarball alone: unpacked into an empty folder it builds, and its unit tests pass.
scratch=$top/build-dist/check
rm -rf "$scratch"
mkdir -p "$scratch"
tar -xzf "$dist/handview-$version.tar.gz" -C "$scratch"
what="the tarball builds on its own and its unit tests pass" check sh -c "
    cmake -S '$scratch/handview-$version' -B '$scratch/build' >'$scratch/build.log' 2>&1 &&
    cmake --build '$scratch/build' -j$(nproc) --target unit_tests >>'$scratch/build.log' 2>&1 &&
    '$scratch/build/tests/unit_tests' >>'$scratch/build.log' 2>&1 || { tail -n 20 '$scratch/build.log'; false; }"
# The Windows package check on the zip and the installer that are in dist/.
mkdir -p "$scratch/windows"
cp build-windows/handview.exe "$dist/handview-$version-win64.zip" "$dist/handview-$version-win64.exe" "$scratch/windows/"
what="the Windows package check on the zip and the installer" check sh -c "
    cmake -S '$top' -B '$scratch/tree' -DHANDVIEW_WINDOWS_EXE='$scratch/windows/handview.exe' >'$scratch/windows.log' 2>&1 &&
    cmake --build '$scratch/tree' -j$(nproc) --target handview-window-icon >>'$scratch/windows.log' 2>&1 &&
    ctest --test-dir '$scratch/tree' -R '^windows_package\$' --output-on-failure >>'$scratch/windows.log' 2>&1 ||
    { tail -n 30 '$scratch/windows.log'; false; }"
# The web zip holds the page's folder, file for file.
mkdir -p "$scratch/web"
unzip -q "$dist/handview-$version-web.zip" -d "$scratch/web"
what="the web zip unpacks to the page's folder, file for file" check diff -r "$scratch/web/handview-$version-web" build-web

echo
printf '%-40s %10s  %s\n' file bytes sha256
(cd "$dist" && for f in *; do
    printf '%-40s %10s  %s\n' "$f" "$(stat -c %s "$f")" "$(sha256sum "$f" | cut -d' ' -f1)"
done)
echo
if [ "$failed" -ne 0 ]; then
    echo "== the release in dist/ FAILED its checks ($((SECONDS - started)) s)"
    exit 1
fi
echo "== the release of handview $version is in dist/ ($((SECONDS - started)) s)"
