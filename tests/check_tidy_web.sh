#!/usr/bin/env bash
# clang-tidy over the web build's C++ (the viewer as compiled for the page,
# the toolkit, the GL path and the bridge), from that build's compile
# database. Its entries are em++'s, which brings its target, sysroot and
# defines itself: they are handed to clang-tidy as em++ says them
# (em++ --cflags), less its -mllvm options, which are for its own code generator.
#   check_tidy_web.sh CLANG_TIDY WEB_BUILD_DIR SOURCE_DIR
set -euo pipefail
tidy=$1 build=$2 source_dir=$3
if [ ! -f "$build/compile_commands.json" ]; then
    echo "FAIL: no compile database in $build: build the page with scripts/build-web.sh"
    exit 1
fi
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
read -r -a cflags < <(em++ --cflags)
extra=()
for ((i = 0; i < ${#cflags[@]}; i++)); do
    if [ "${cflags[i]}" = -mllvm ]; then
        i=$((i + 1))
        continue
    fi
    extra+=("--extra-arg=${cflags[i]}")
done
mapfile -t files < <(node -e 'for (const e of JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")))
    console.log(require("path").resolve(e.directory, e.file));' "$build/compile_commands.json" | sort -u)
[ "${#files[@]}" -gt 0 ] || { echo "FAIL: the compile database in $build names no file"; exit 1; }
for file in "${files[@]}"; do
    case $file in "$source_dir"/src/*) ;; *) echo "FAIL: $file is not of $source_dir/src"; exit 1 ;; esac
done
echo "clang-tidy on ${#files[@]} files of the web build"
"$tidy" -p "$build" --quiet "${extra[@]}" "${files[@]}"
