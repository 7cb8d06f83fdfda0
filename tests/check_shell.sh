#!/usr/bin/env bash
# Runs shellcheck over every shell script of the tree (.shellcheckrc at its top
# says what it leaves out, and why): those git tracks, named *.sh or begun
# with a shell's #! line; without git (an unpacked tarball), the same found
# on disk.
#   check_shell.sh SHELLCHECK SOURCE_DIR
set -u
shellcheck=$1 source_dir=$2
cd "$source_dir" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t candidates < <(git ls-files)
else
    mapfile -t candidates < <(find . -path ./build\* -prune -o -path '*/node_modules' -prune -o -type f -print | sed 's|^\./||')
fi
scripts=()
for file in "${candidates[@]}"; do
    [ -f "$file" ] || continue
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b'; then scripts+=("$file"); fi
done
if ((${#scripts[@]} == 0)); then
    echo "FAIL: no shell script found in $source_dir"
    exit 1
fi
if "$shellcheck" -f gcc "${scripts[@]}"; then
    echo "ok:   shellcheck finds nothing in ${#scripts[@]} scripts"
else
    echo "FAIL: shellcheck (above) in the ${#scripts[@]} scripts"
    exit 1
fi
