# shellcheck shell=bash
# Sourced by the set-up scripts.
#   need_packages WHAT PACKAGE...
#   find_clang_runtime
#   project_version [SOURCE_DIR]
# Installs the Debian packages not yet installed, when run as root; as any
# other user names them with the one line that installs them, and exits 1.
# dpkg-query reads the package database that DPKG_ADMINDIR names, if set.
need_packages() {
    local what=$1 p
    shift
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "$what needs these Debian packages, not installed here: ${missing[*]}" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        echo "or run this command as root, which installs them itself." >&2
        exit 1
    fi
    echo "== installing ${missing[*]}"
    [ -n "${apt_lists_updated:-}" ] || apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Sets clang_runtime to the package of the sanitizer and fuzzer runtimes that
# go with the clang that apt installs as "clang": libclang-rt-N-dev for the
# clang-N it depends on (14 on Debian 12, 19 on Debian 13). Read off the
# installed clang, else off apt's lists (as root, fetched first when there
# are none). Empty when neither can tell: then clang itself is missing, and
# the runtime is named once it is there.
find_clang_runtime() {
    local depends=
    if dpkg-query -W -f='${Status}' clang 2>/dev/null | grep -q 'install ok installed'; then
        depends=$(dpkg-query -W -f='${Depends}' clang)
    else
        if [ "$(id -u)" -eq 0 ] && ! apt-cache show clang >/dev/null 2>&1; then
            apt-get update
            apt_lists_updated=1
        fi
        depends=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: //p')
    fi
    clang_runtime=$(grep -o '\bclang-[0-9][0-9]*\b' <<<"$depends" | head -1 | sed 's/^clang-/libclang-rt-/; s/$/-dev/')
    [ "$clang_runtime" != -dev ] || clang_runtime=
}

# Prints the version that CMakeLists.txt in SOURCE_DIR (default: here) gives the project.
project_version() {
    sed -n 's/^project(handview VERSION \([0-9.]*\)[ )].*/\1/p' "${1:-.}/CMakeLists.txt"
}
