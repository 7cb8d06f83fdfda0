#!/usr/bin/env bash
# Refuses to test a stale page: every file the page copies from the source
# tree (cmake/page_files.txt lists them) is the source's as it is now, no
# file of src/web/page/ is left off that list, and the viewer's code
# (handview.js and .wasm) and the service worker were built after their
# sources last changed.
#   check_web_page_fresh.sh SOURCE_DIR WEB_DIR
set -u
source_dir=$1 web_dir=$2
rebuild="rebuild it with scripts/build-web.sh"
if [ ! -f "$web_dir/handview.js" ] || [ ! -f "$web_dir/sw.js" ]; then
    echo "FAIL: there is no built page in $web_dir: build it with scripts/build-web.sh"
    exit 1
fi
stale=() listed=()
# Copied as they are: the same bytes.
while read -r source name; do
    case $source in '' | '#'*) continue ;; esac
    listed+=("$source")
    cmp -s "$source_dir/$source" "$web_dir/$name" || stale+=("$source")
done <"$source_dir/cmake/page_files.txt"
while IFS= read -r -d '' file; do
    source=${file#"$source_dir"/}
    [ "$source" = src/web/page/sw.js.in ] && continue
    if [[ " ${listed[*]} " != *" $source "* ]]; then
        echo "FAIL: $source is on no line of cmake/page_files.txt, so the build leaves it out of the page: add it there"
        exit 1
    fi
done < <(find "$source_dir"/src/web/page -type f -print0)
# Built: newer than what it is built from.
while IFS= read -r file; do
    stale+=("${file#"$source_dir"/}")
done < <(find "$source_dir"/src -maxdepth 1 -type f -newer "$web_dir/handview.js"
    find "$source_dir"/src/web/toolkit "$source_dir"/src/web/gl "$source_dir"/src/web/bridge -type f -newer "$web_dir/handview.js"
    find "$source_dir"/src/web/page/sw.js.in "$source_dir"/cmake/page_files.txt -newer "$web_dir/sw.js")
if ((${#stale[@]})); then
    echo "FAIL: the page in $web_dir is older than its sources (${stale[*]}): $rebuild"
    exit 1
fi
echo "ok:   the page in $web_dir is the one its sources make now"
