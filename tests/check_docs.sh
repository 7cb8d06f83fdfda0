#!/usr/bin/env bash
# Checks the user documentation against the program: the manual page renders
# without a warning and says what `handview --help` says, option for option
# and control for control; the README's table of controls says the same; both
# say each joint as --help does (its lines are made from the joint table);
# the menu entry passes desktop-file-validate; the account of the web
# build's rooms names each of the page's modules.
# The README names the one contact address, and every file it links (and
# that those link) is there.
#   check_docs.sh HANDVIEW MANPAGE README DESKTOP_FILE CONTACT
# CONTACT is the address the build sets.
set -u
. "$(cd "$(dirname "$0")" && pwd)/check_lib.sh"
handview=$1 manpage=$2 readme=$3 desktop=$4 contact=$5

# One line per item of the help text's indented lists: "label text", with
# every run of blanks made one space.
help_items() {
    awk '
        function flush() { if (item != "") print item; item = "" }
        /^  [^ ]/ { flush(); item = $0; next }
        /^     +[^ ]/ && item != "" { item = item " " $0; next }
        { flush() }
        END { flush() }
    ' | tr -s ' \t' ' ' | sed 's/^ //; s/ $//'
}
flatten() { tr '\n\t' '  ' | tr -s ' '; }

help=$(env -u DISPLAY "$handview" --help) || fail "handview --help ended with status $?"
items=$(help_items <<<"$help")
[ "$(wc -l <<<"$items")" -ge 20 ] || fail "found only $(wc -l <<<"$items") options and controls in --help"

version=$(env -u DISPLAY "$handview" --version)
grep -q "^\.TH HANDVIEW 1 [^ ]* \"$version\" " "$manpage" && pass "the manual page is of $version" \
    || fail "the manual page's heading is not of $version: $(grep '^\.TH' "$manpage")"

warnings=$(groff -man -ww -z "$manpage" 2>&1)
[ -z "$warnings" ] && pass "groff -man -ww -z: no warning" || fail "groff warns: $warnings"
MANPAGER=cat MANWIDTH=80 man -l "$manpage" >/dev/null 2>&1 && pass "man -l renders it" || fail "man -l failed"

# Rendered on one very long line per paragraph, so nothing is broken or hyphenated.
man_text=$(groff -man -Tascii -P-cbou -rLL=3000n "$manpage" 2>/dev/null | flatten)
readme_text=$(sed -n '/^## Controls/,/^## /p' "$readme" | grep '^|' | tr -d '`' | tr '|' ' ' | flatten)
before=$failures
while IFS= read -r item; do
    grep -qF -- "$item" <<<"$man_text" || fail "the manual page lacks: $item"
done <<<"$items"
pass_since "$before" "the manual page has every item of --help"

# The README's table holds the controls: every item of the help's Controls list.
controls=$(sed -n '/^Controls:/,/^$/p' <<<"$help" | help_items)
[ -n "$controls" ] || fail "no Controls list in --help"
before=$failures
while IFS= read -r item; do
    grep -qF -- "$item" <<<"$readme_text" || fail "the README's table lacks: $item"
done <<<"$controls"
pass_since "$before" "the README's table has every control of --help"

# The paragraph that says how the keys work and the step of a press, as
# --help says it (after the joints' list, its step kAngleStep's), in all three.
sentence=$(sed -n '/^The key of a joint/,/^$/p' <<<"$help" | flatten | sed 's/ $//')
[ -n "$sentence" ] || fail "--help has no sentence on how the keys work"
for place in help man_text readme_whole; do
    case $place in
        help) text=$(flatten <<<"$help") ;;
        man_text) text=$man_text ;;
        readme_whole) text=$(tr -d '`' <"$readme" | flatten) ;;
    esac
    grep -qF -- "$sentence" <<<"$text" && pass "the key sentence is in $place" || fail "$place lacks the key sentence: $sentence"
done

# Each joint's line of --help, in both.
joints=$(grep ' raises, Ctrl+' <<<"$controls")
[ -n "$joints" ] || fail "--help has no joint's line"
readme_joints=$(sed -n '/^## Controls/,/^## /p' "$readme" | grep -c '^|.* raises, Ctrl+')
[ "$readme_joints" -eq "$(wc -l <<<"$joints")" ] ||
    fail "the README's table has $readme_joints joints' rows, --help $(wc -l <<<"$joints") joints' lines"
before=$failures
while IFS= read -r joint; do
    grep -qF -- "$joint" <<<"$man_text" || fail "the manual page lacks the joint: $joint"
    grep -qF -- "$joint" <<<"$readme_text" || fail "the README's table lacks the joint: $joint"
done <<<"$joints"
pass_since "$before" "the manual page and the README say each joint as --help does"

# The page's modules, each named in the account of the web build's rooms.
top=$(dirname "$readme")
before=$failures
for module in "$top"/src/web/page/*.js; do
    grep -qF -- "\`${module##*/}\`" "$top/docs/development.md" || fail "docs/development.md does not name the page's module ${module##*/}"
done
pass_since "$before" "docs/development.md names each of the page's modules"

grep -qF -- "$contact" "$readme" && pass "the README names the address: $contact" ||
    fail "the README does not name the build's address, $contact"
# Links to files beside the README, and from those on: all there.
missing=$(broken_links "$(dirname "$readme")")
[ -z "$missing" ] && pass "every file the README and docs/ link is there" || fail "linked but missing: $missing"

desktop-file-validate "$desktop" && pass "desktop-file-validate" || fail "desktop-file-validate: $desktop"
exit $failed
