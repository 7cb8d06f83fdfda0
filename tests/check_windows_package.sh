#!/usr/bin/env bash
# Checks handview.exe as a Windows user gets it:
#   - its resources, read back with wrestool: the icon GLUT_ICON (16, 32, 48
#     and 256 pixels), every version string, the application manifest
#     (asInvoker, PerMonitorV2 with true/pm, Windows 10 and 11);
#   - its PE hardening: DYNAMIC_BASE, HIGH_ENTROPY_VA and NX_COMPAT;
#   - the zip: the program, README.md and LICENSE, and in docs/ what the
#     README links, so that its links work there;
#   - the installer under Wine (a fresh 64-bit prefix of its own), run silently:
#     the files under Program Files\handview, the Start-menu shortcut, the
#     Add/Remove Programs entry; the installed program opens its 636 x 512
#     window in a private Xvfb with its own icon on it, and Escape ends it
#     with status 0; the uninstaller, run silently, leaves nothing behind.
#   check_windows_package.sh WINDOWS_DIR VERSION SCRATCH WINE WINESERVER ICON_HELPER
set -u
dir=$1 version=$2 scratch=$3 wine=$4 wineserver=$5 icon_helper=$6
here=$(cd "$(dirname "$0")" && pwd)
. "$here/check_lib.sh"
exe=$dir/handview.exe
rm -rf "$scratch"
mkdir -p "$scratch"

# --- resources ---------------------------------------------------------------
wrestool -x --type=14 --name=GLUT_ICON --output="$scratch/group.ico" "$exe" 2>/dev/null
sizes=$(icotool -l "$scratch/group.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | tr '\n' ' ')
[ "${sizes:-}" = "16x16 32x32 48x48 256x256 " ] && pass "the icon GLUT_ICON: ${sizes% }" ||
    fail "the icon GLUT_ICON has sizes '${sizes:-none}'"

# The version strings out of the UTF-16 of the version resource: each is its
# record's length and type words (read as characters), its key, then its value.
wrestool -x --type=16 --raw "$exe" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n' |
    grep -v '^$' >"$scratch/version.txt"
value_of() {
    awk -v key="$1" 'found { print; exit }
        length($0) >= length(key) && substr($0, length($0) - length(key) + 1) == key { found = 1 }' "$scratch/version.txt"
}
for pair in "ProductName=handview" "FileVersion=$version" "ProductVersion=$version" \
    "OriginalFilename=handview.exe" "FileDescription=handview: interactive viewer of a jointed mechanical hand"; do
    key=${pair%%=*} expected=${pair#*=}
    [ "$(value_of "$key")" = "$expected" ] && pass "version $key: $expected" ||
        fail "version $key is '$(value_of "$key")', not '$expected'"
done
value_of LegalCopyright | grep -q 'MIT' && pass "version LegalCopyright: $(value_of LegalCopyright)" ||
    fail "LegalCopyright names no MIT licence: '$(value_of LegalCopyright)'"

wrestool -x --type=24 --name=1 --raw "$exe" >"$scratch/manifest.xml" 2>/dev/null
for expected in 'requestedExecutionLevel level="asInvoker"' '>PerMonitorV2</dpiAwareness>' '>true/pm</dpiAware>' \
    'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'; do
    grep -qF "$expected" "$scratch/manifest.xml" && pass "the manifest has $expected" ||
        fail "the manifest lacks $expected"
done

# --- hardening -----------------------------------------------------------------
characteristics=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    grep -qw "$flag" <<<"$characteristics" && pass "DllCharacteristics has $flag" || fail "no $flag in: $characteristics"
done

# --- the zip -------------------------------------------------------------------
zip=$dir/handview-$version-win64.zip
listing=$(unzip -Z1 "$zip" 2>/dev/null | sort | tr '\n' ' ')
top=handview-$version-win64
# The program, README.md, LICENSE, and in docs/ what the README links (a directory entry aside).
programs=$(unzip -Z1 "$zip" 2>/dev/null | grep -v "^$top/docs/" | sort | tr '\n' ' ')
[ "$programs" = "$top/LICENSE $top/README.md $top/handview.exe " ] && pass "the zip holds: $programs and docs/" ||
    fail "the zip holds: ${listing:-nothing ($zip)}"
unzipped=$(mktemp -d)
unzip -q "$zip" -d "$unzipped"
missing=$(broken_links "$unzipped/$top")
[ -z "$missing" ] && [ -f "$unzipped/$top/docs/windows.md" ] && pass "the zip's README links only what it holds" ||
    fail "the zip's README links what it lacks: $missing"
rm -rf "$unzipped"

# --- the installer ---------------------------------------------------------------
installer=$dir/handview-$version-win64.exe
file -b "$installer" | grep -q 'PE32+' && pass "the installer is a 64-bit program" || fail "the installer: $(file -b "$installer")"
if ! "$here/e2e/make_wine_prefix.sh" "$scratch/prefix" "$wineserver" >"$scratch/prefix.log" 2>&1; then
    fail "no Wine prefix was made; its last words ($scratch/prefix.log):"
    tail -n 20 "$scratch/prefix.log" | sed 's/^/    /'
fi
# As the prefix was made: no Mono or Gecko installers, no menu entries
# written into this machine's desktop.
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
c=$WINEPREFIX/drive_c
(cd "$c" && find . | sort) >"$scratch/files-before"
"$wine" "$installer" /S >/dev/null 2>&1
"$wineserver" -w
program="$c/Program Files/handview"
for f in handview.exe LICENSE README.md Uninstall.exe; do
    [ -f "$program/$f" ] && pass "installed Program Files\\handview\\$f" || fail "no Program Files\\handview\\$f"
done
cmp -s "$program/handview.exe" "$exe" && pass "the installed program is the built one" || fail "the installed program differs"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/handview/handview.lnk"
[ -f "$shortcut" ] && grep -aq 'handview\.exe' "$shortcut" && pass "the Start-menu shortcut points at handview.exe" ||
    fail "no Start-menu shortcut to handview.exe"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\handview'
entry=$("$wine" reg query "$key" 2>/dev/null | tr -d '\r')
for pair in "DisplayName=handview" "DisplayVersion=$version" "Publisher=The handview developers" \
    'DisplayIcon=C:\Program Files\handview\handview.exe' 'UninstallString="C:\Program Files\handview\Uninstall.exe"'; do
    name=${pair%%=*} expected=${pair#*=}
    grep -qxF "    $name    REG_SZ    $expected" <<<"$entry" && pass "uninstall entry $name: $expected" ||
        fail "uninstall entry $name is not '$expected': $entry"
done

# The installed program, started as the shortcut starts it.
start_xvfb "$scratch"
title='C:\Program Files\handview\handview.exe'
"$wine" "$title" >"$scratch/run.out" 2>"$scratch/run.err" &
viewer=$!
if window=$(find_window '^C:\\Program Files\\handview\\handview\.exe$'); then
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
    [ "$geometry" = 636x512 ] && pass "the installed program opens its window, $geometry" || fail "its window is $geometry"
    for size in 16 32; do
        icotool -x --width=$size --height=$size --output="$scratch/icon$size.png" "$here/../packaging/windows/handview.ico"
        if said=$("$icon_helper" "$window" "$scratch/icon$size.png"); then
            pass "its window shows its own icon: $said"
        else
            fail "its window's icon: $said"
        fi
    done
    press_escape "$window"
    wait_status "$viewer" 30
    [ "$STATUS" = 0 ] && pass "Escape ends it with status 0" || fail "after Escape: status $STATUS"
else
    fail "the installed program opened no window: $(cat "$scratch/run.err")"
fi
kill "$XVFB_PID" 2>/dev/null

# The uninstaller, silently. It runs from a copy of itself in the user's Temp
# folder (Temp under Wine 8, AppData\Local\Temp under Wine 10), which stays.
"$wine" 'C:\Program Files\handview\Uninstall.exe' /S >/dev/null 2>&1
"$wineserver" -w
(cd "$c" && find . | sort) >"$scratch/files-after"
left=$(diff "$scratch/files-before" "$scratch/files-after" | grep '^[<>]' | grep -v '^> \./users/[^/]*/\(AppData/Local/\)\?Temp/~nsu[^/]*\.tmp\(/Un\.exe\)\?$')
[ -z "$left" ] && pass "the uninstaller leaves no file or shortcut behind" || fail "after uninstalling: $left"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there" || pass "the uninstall entry is gone"
grep -il handview "$WINEPREFIX"/*.reg >/dev/null && fail "the registry still names handview: $(grep -i handview "$WINEPREFIX"/*.reg)" ||
    pass "the registry names handview nowhere"
"$wineserver" -k 2>/dev/null
exit "$failed"
