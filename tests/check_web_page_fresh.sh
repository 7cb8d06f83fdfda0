#!/usr/bin/env bash
# Refuses to test a stale page: every file the page copies from the source
# tree is the source's as it is now, and the viewer's code (handview.js and
# .wasm) and the service worker were built after their sources last changed.
#   check_web_page_fresh.sh SOURCE_DIR WEB_DIR
set -u
source_dir=$1 web_dir=$2
rebuild="rebuild it with scripts/build-web.sh"
if [ ! -f "$web_dir/handview.js" ] || [ ! -f "$web_dir/sw.js" ]; then
    echo "FAIL: there is no built page in $web_dir: build it with scripts/build-web.sh"
    exit 1
fi
stale=()
# Copied as they are: the same bytes.
for file in "$source_dir"/src/web/page/*; do
    name=${file##*/}
    [ "$name" = sw.js.in ] && continue
    cmp -s "$file" "$web_dir/$name" || stale+=("src/web/page/$name")
done
for pair in 64:handview.png 192:icon-192.png 512:icon-512.png; do
    cmp -s "$source_dir/data/icons/${pair%%:*}/handview.png" "$web_dir/${pair#*:}" ||
        stale+=("data/icons/${pair%%:*}/handview.png")
done
# Built: newer than what it is built from.
while IFS= read -r file; do
    stale+=("${file#"$source_dir"/}")
done < <(find "$source_dir"/src -maxdepth 1 -type f -newer "$web_dir/handview.js"
    find "$source_dir"/src/web/toolkit "$source_dir"/src/web/gl "$source_dir"/src/web/bridge -type f -newer "$web_dir/handview.js"
    find "$source_dir"/src/web/page/sw.js.in -newer "$web_dir/sw.js")
if ((${#stale[@]})); then
    echo "FAIL: the page in $web_dir is older than its sources (${stale[*]}): $rebuild"
    exit 1
fi
echo "ok:   the page in $web_dir is the one its sources make now"
