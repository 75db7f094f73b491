#!/usr/bin/env bash
# Plays the login queue's Socket.IO against the reference implementation
# (the npm packages socket.io and socket.io-client), both ways:
#   1. the reference client against the local server's queue (grant, one
#      ticket per connection, another namespace refused);
#   2. the game client (`brackwen`, the main road) against a small reference
#      server with a 100-byte maxPayload and short pings, signing in with the
#      ticket it grants.
# Needs node and the two packages where node finds them (NODE_PATH, or
# `npm install socket.io socket.io-client` in scripts/socketio-interop);
# without them it says so and exits 0. Nothing is installed here.
# socketio-interop.sh [BUILD_DIR]   (default build/debug, with brackwen and brackwen-server built)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
here="$root/scripts/socketio-interop"
build="${1:-$root/build/debug}"

skip() {
    echo "socketio-interop: skipped: $1"
    exit 0
}
command -v node >/dev/null 2>&1 || skip "node is not installed"
(cd "$here" && node -e 'require.resolve("socket.io"); require.resolve("socket.io-client")' >/dev/null 2>&1) ||
    skip "the npm packages socket.io and socket.io-client are not installed where node finds them"
for program in brackwen brackwen-server; do
    if [[ ! -x "$build/$program" ]]; then
        echo "socketio-interop: $build/$program is not built" >&2
        exit 2
    fi
done

work="$(mktemp -d)"
server_pid=""
reference_pid=""
finish() {
    [[ -n "$reference_pid" ]] && kill "$reference_pid" 2>/dev/null || true
    [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# Waits until FILE has LINE lines; false after 10 s.
wait_lines() {
    for _ in $(seq 100); do
        [[ "$(wc -l <"$1")" -ge "$2" ]] && return 0
        sleep 0.1
    done
    return 1
}

"$build/brackwen-server" --port 0 --queue-port 0 >"$work/server.out" 2>"$work/server.err" &
server_pid=$!
wait_lines "$work/server.out" 2 || { echo "socketio-interop: the local server did not start" >&2; cat "$work/server.err" >&2; exit 1; }
game_origin="$(sed -n 1p "$work/server.out")"
queue_origin="$(sed -n 2p "$work/server.out" | sed 's/^login queue at //')"

failed=0
echo "== the reference client against the local queue ($queue_origin)"
(cd "$here" && node reference-client.js "$queue_origin") || failed=1

echo "== the game client against a reference server"
(cd "$here" && exec node reference-server.js "$queue_origin") >"$work/reference.out" 2>&1 &
reference_pid=$!
wait_lines "$work/reference.out" 1 || { echo "socketio-interop: the reference server did not start" >&2; cat "$work/reference.out" >&2; exit 1; }
reference_origin="$(sed -n 1p "$work/reference.out" | sed 's/^reference server at //')"
# The local server's sample account, as the in-process run uses it.
cat >"$work/platform.json" <<'JSON'
{"publisher": {"Login": "Success", "Token": "vt-token-user-0001",
               "Profile": {"user_id": "vt-user-0001", "account": "user-0001", "coins": "500", "free_coins": "0"}}}
JSON
if "$build/brackwen" --server "$game_origin" --queue "$reference_origin" --platform "$work/platform.json" --save "$work/save" \
    --scenario "$root/content/sample/scenarios/main_road.scn" >"$work/client.out" 2>&1 && grep -q "signed in yes" "$work/client.out"; then
    echo "ok: the main road signs in with the reference server's ticket"
else
    echo "FAILED: the main road against the reference server; its output:"
    tail -40 "$work/client.out"
    failed=1
fi
connections="$(grep -c '^connection ' "$work/reference.out" || true)"
if [[ "$connections" == 1 ]]; then
    echo "ok: one connection to the reference server"
else
    echo "FAILED: $connections connections to the reference server (one expected):"
    cat "$work/reference.out"
    failed=1
fi

if [[ "$failed" == 0 ]]; then echo "socketio-interop: passed"; else echo "socketio-interop: FAILED"; fi
exit "$failed"
