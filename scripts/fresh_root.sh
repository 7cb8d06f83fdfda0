# shellcheck shell=bash
# Fresh Debian roots, for scripts/test-fresh.sh and scripts/release.sh (sourced,
# as root): make_root RELEASE LOGS makes a minimal root of that release with
# mmdebstrap (git among its packages) from the Debian archives this
# machine's apt uses, with the release's own suites, and clones the
# committed tree into /srv/handview there; in_root USER COMMAND runs a
# command in that clone; cleanup ends what still runs in the root and
# removes it once nothing is mounted under it.

# The machine's Debian archive and its security archive, as its apt sees them.
archive_uri() {
    # shellcheck disable=SC2016 # $(LABEL) and $(REPO_URI) are apt's own fields, not the shell's
    apt-get indextargets --format '$(LABEL) $(REPO_URI)' 'Created-By: Packages' | awk -v label="$1" '$1 == label { print $2; exit }'
}

root=
xvfb_pid=
# Ends whatever still runs inside the root (a lingering wineserver, say).
end_root_processes() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -KILL "${p#/proc/}" 2>/dev/null || true
    done
    sleep 1
}
# Ends what runs in the root and the X server; removes the root when nothing
# is mounted under it any more.
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    [ -n "$root" ] && [ -d "$root" ] || return 0
    end_root_processes
    if findmnt -rn -o TARGET | grep -q "^$root\(/\|$\)"; then
        echo "still mounted under $root; left in place:" >&2
        findmnt -rn -o TARGET | grep "^$root\(/\|$\)" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
    root=
}

# make_root RELEASE LOGS [TREE]: sets root; TREE (default: this one) is cloned.
make_root() {
    local release=$1 logs=$2 tree=${3:-$PWD} archive security sources
    archive=$(archive_uri Debian)
    security=$(archive_uri Debian-Security)
    if [ -z "$archive" ]; then
        echo "this machine's apt lists name no Debian archive (run apt-get update)" >&2
        return 1
    fi
    root=$(mktemp -d "${HANDVIEW_FRESH_DIR:-/var/tmp}/handview-fresh-$release-XXXXXX")
    chmod 755 "$root"
    sources=("deb $archive $release $release-updates main")
    [ -z "$security" ] || sources+=("deb $security $release-security main")
    if ! mmdebstrap --mode=root --variant=minbase --include=git,ca-certificates "$release" "$root" "${sources[@]}" \
        >"$logs/mmdebstrap.log" 2>&1; then
        echo "$release: mmdebstrap failed (see $logs/mmdebstrap.log)" >&2
        return 1
    fi
    [ -s "$root/etc/resolv.conf" ] || cp /etc/resolv.conf "$root/etc/resolv.conf"
    # The certificate authorities this machine adds to Debian's, as a fresh
    # machine on the same network has them (where a proxy inspects TLS, npm's
    # registry is reached only through one).
    if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
        cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
        chroot "$root" update-ca-certificates >"$logs/ca-certificates.log" 2>&1
    fi
    git clone --quiet "$tree" "$root/srv/handview"
}

# in_root USER COMMAND: runs COMMAND with bash in the clone, as USER (root or
# nobody), with nothing of this shell's environment but DISPLAY when set.
in_root() {
    local as=()
    [ "$1" = root ] || as=(setpriv --reuid="$1" --regid=nogroup --clear-groups)
    chroot "$root" "${as[@]}" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME="$([ "$1" = root ] && echo /root || echo /nonexistent)" LANG=C.UTF-8 ${DISPLAY:+DISPLAY=$DISPLAY} \
        bash -c "cd /srv/handview && $2"
}
