# Sourced by the set-up scripts.
#   need_packages WHAT PACKAGE...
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
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
