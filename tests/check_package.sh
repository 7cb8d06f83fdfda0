#!/usr/bin/env bash
# Makes the Debian package with cpack in a build tree and checks it as a user
# and Debian would: lintian reports no error and no warning; the control
# fields and contents are what a desktop program needs; the unpacked program
# answers --help and --version without a display, and in a private X server
# its window opens and Escape ends it with status 0.
#   check_package.sh BUILD_DIR SCRATCH_DIR VERSION
set -u
build=$1 scratch=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/check_lib.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
arch=$(dpkg --print-architecture)
deb=$scratch/cpack/handview_${version}_${arch}.deb
if ! (cd "$build" && cpack -G DEB -B "$scratch/cpack") >"$scratch/cpack.log" 2>&1 || [ ! -f "$deb" ]; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack made no $(basename "$deb")"
    exit 1
fi
pass "cpack made $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = handview ] && [ "$(field Version)" = "$version" ] && [ "$(field Architecture)" = "$arch" ] \
    && pass "package handview $version for $arch" || fail "control: $(dpkg-deb -f "$deb" Package Version Architecture)"
depends=$(field Depends)
grep -Eq '(^|, )libglut[0-9.]+( |,|$)' <<<"$depends" && grep -Eq '(^|, )libc6 \(>= ' <<<"$depends" \
    && pass "Depends read off the binary: $depends" || fail "Depends names no GLUT library: $depends"
[ "$(field Section)" = graphics ] && pass "section graphics" || fail "section: $(field Section)"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 4 ] && pass "an extended description of $(wc -l <<<"$description") lines" \
    || fail "no extended description: $description"

# lintian: no error and no warning (informational tags are shown, not failed).
if lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
    pass "lintian: no error, no warning"
else
    fail "lintian:"
    cat "$scratch/lintian.log"
fi
grep -E '^[EW]: ' "$scratch/lintian.log" && fail "lintian reports errors or warnings"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
before=$failures
for path in usr/bin/handview usr/share/man/man1/handview.1.gz usr/share/applications/handview.desktop \
    usr/share/doc/handview/copyright usr/share/doc/handview/changelog.gz usr/share/doc/handview/README.md \
    usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/handview.png; do
    [ -f "$root/$path" ] || fail "the package lacks /$path"
done
pass_since "$before" "the package holds the program, manual page, menu entry, icons and documents"
for size in 48 64 128 256; do
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r -a dims < <(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/${size}x${size}/apps/handview.png")
    [ "$(((dims[2] << 8) | dims[3]))x$(((dims[6] << 8) | dims[7]))" = "${size}x${size}" ] \
        || fail "the ${size}x${size} icon is ${dims[*]}"
done
entry=$(zcat "$root/usr/share/doc/handview/changelog.gz" | head -n 1)
grep -q "^handview ($version) " <<<"$entry" && pass "the changelog's latest entry is $version" \
    || fail "the changelog's latest entry: $entry"
# The installed README's links, and those of the docs it links, resolve where they are installed.
doc=$root/usr/share/doc/handview
missing=$(broken_links "$doc")
[ -z "$missing" ] && [ -f "$doc/docs/testing.md" ] && pass "the installed README's links all resolve" ||
    fail "installed, linked but missing: $missing"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
zcat "$doc/changelog.gz" | grep -qF -- " -- $maintainer  " && pass "the changelog's trailer names the maintainer, $maintainer" ||
    fail "the changelog's trailer does not name the maintainer, $maintainer"
sections=$(readelf -SW "$root/usr/bin/handview")
grep -Eq '\.symtab|\.debug_' <<<"$sections" && fail "the binary is not stripped" || pass "the binary is stripped"
desktop-file-validate "$root/usr/share/applications/handview.desktop" && pass "desktop-file-validate" \
    || fail "desktop-file-validate"
warnings=$(zcat "$root/usr/share/man/man1/handview.1.gz" | groff -man -ww -z 2>&1)
# shellcheck disable=SC2209 # MANPAGER=cat is man's environment, not a command's output
[ -z "$warnings" ] && MANPAGER=cat man -l "$root/usr/share/man/man1/handview.1.gz" >/dev/null 2>&1 \
    && pass "the manual page renders without a warning" || fail "the manual page: $warnings"

program=$root/usr/bin/handview
out=$(env -u DISPLAY "$program" --version)
status=$?
[ "$status" -eq 0 ] && [ "$out" = "handview $version" ] && pass "--version: $out" \
    || fail "--version printed '$out' with status $status"
out=$(env -u DISPLAY "$program" --help)
status=$?
[ "$status" -eq 0 ] && grep -q '^Usage: handview' <<<"$out" && grep -q '^Controls:' <<<"$out" \
    && pass "--help without a display" || fail "--help (status $status): $out"

start_xvfb "$scratch" || exit 1
"$program" >"$scratch/stdout" 2>"$scratch/stderr" &
viewer=$!
if window=$(find_window '^/.*/usr/bin/handview$'); then
    pass "its window opened"
    press_escape "$window"
    wait_status "$viewer" 10
    [ "$STATUS" = 0 ] && pass "Escape ends it with status 0" || fail "after Escape: $STATUS; $(cat "$scratch/stderr")"
else
    fail "no window appeared; stderr: $(cat "$scratch/stderr")"
    kill "$viewer" 2>/dev/null
fi
exit $failed
