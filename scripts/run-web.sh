#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh) and serves it on
# http://127.0.0.1:PORT/ until stopped with Ctrl+C; PORT is 8080 unless given.
#   scripts/run-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
if ! [[ $port =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
    echo "usage: scripts/run-web.sh [PORT] (a port number, not '$port')" >&2
    exit 2
fi
scripts/build-web.sh
. scripts/packages.sh
need_packages "Serving the page" nodejs
exec node scripts/serve-web.mjs build-web "$port"
