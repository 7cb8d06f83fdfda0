#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh) and serves it on
# http://127.0.0.1:PORT/ until stopped with Ctrl+C; PORT is 8080 unless given.
# A port that cannot be served on (another program has it) is said in one
# line, with status 2, before anything is built.
#   scripts/run-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
if ! [[ $port =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
    echo "usage: scripts/run-web.sh [PORT] (a port number, not '$port')" >&2
    exit 2
fi
. scripts/packages.sh
need_packages "Serving the page" nodejs
node scripts/serve-web.mjs --free "$port" || exit 2
scripts/build-web.sh
exec node scripts/serve-web.mjs build-web "$port"
