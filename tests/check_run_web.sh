#!/usr/bin/env bash
# Checks what the page's run command and server say of a port they cannot
# serve on: with another program on the port, scripts/run-web.sh says so in
# one line and what to do, with status 2, before it builds anything (its tree
# here holds no build script, so a build would fail otherwise); the server
# itself says the same; a free port is taken.
#   check_run_web.sh SOURCE_DIR SCRATCH_DIR
set -u
source_dir=$1 scratch=$2
. "$(cd "$(dirname "$0")" && pwd)/check_lib.sh"

rm -rf "$scratch"
mkdir -p "$scratch/tree/scripts" "$scratch/page"
cp "$source_dir/scripts/run-web.sh" "$source_dir/scripts/packages.sh" "$source_dir/scripts/serve-web.mjs" "$scratch/tree/scripts/"
echo '<!DOCTYPE html><title>a page</title>' >"$scratch/page/index.html"

# Another program on a port the system picks; it writes the port, then waits to be ended.
node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => console.log(s.address().port))' \
    >"$scratch/port" &
holder=$!
trap 'kill "$holder" 2>/dev/null' EXIT
for ((i = 0; i < 500; i++)); do
    [ -s "$scratch/port" ] && break
    sleep 0.01
done
port=$(cat "$scratch/port")
[ -n "$port" ] || { fail "no program took a port"; exit 1; }

"$scratch/tree/scripts/run-web.sh" "$port" >"$scratch/run.out" 2>"$scratch/run.err"
status=$?
said=$(cat "$scratch/run.err")
[ "$status" -eq 2 ] && [ "$(wc -l <"$scratch/run.err")" -eq 1 ] && [ ! -s "$scratch/run.out" ] &&
    grep -qx "handview: port $port on 127.0.0.1 is in use by another program: stop it, or give another port (scripts/run-web.sh $((port + 1)))" \
        <<<"$said" && pass "run-web.sh on a port in use: status 2, $said" ||
    fail "run-web.sh on a port in use: status $status, said: $said $(cat "$scratch/run.out")"
[ "$(ls -A "$scratch/tree")" = scripts ] && pass "and built nothing" || fail "it left $(ls -A "$scratch/tree")"

node "$source_dir/scripts/serve-web.mjs" "$scratch/page" "$port" >"$scratch/serve.out" 2>"$scratch/serve.err"
status=$?
[ "$status" -eq 2 ] && [ "$(wc -l <"$scratch/serve.err")" -eq 1 ] && grep -q "^handview: port $port .* in use" "$scratch/serve.err" &&
    pass "the server on a port in use: status 2, one line" ||
    fail "the server on a port in use: status $status, $(cat "$scratch/serve.err" "$scratch/serve.out")"

kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
node "$source_dir/scripts/serve-web.mjs" --free "$port" && pass "the port, freed, is free to serve on" ||
    fail "the freed port $port is not free: status $?"
exit $failed
