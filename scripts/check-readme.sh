#!/usr/bin/env bash
# Runs the README's commands that can run here, against a build that exists.
#   check-readme.sh [BUILD_DIR]   (default build/release; brackwen, brackwen-server and the tests built)
# A command block of the README is run when the line before its opening fence is
# `<!-- check-readme -->`. Each such block runs with `bash -e` from the repository
# root, with `build/release` and `build/debug` in it read as BUILD_DIR and `/tmp/`
# as a new temporary folder of this run; it fails if it exits non-zero or runs past
# two minutes, and whatever it left running is stopped. Then the synopsis that
# `brackwen --help` prints must stand in the README as it is, and each option it
# lists must have its row in the README's table of options.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(cd "${1:-build/release}" 2>/dev/null && pwd)" || { echo "check-readme: no build folder ${1:-build/release}" >&2; exit 2; }
for program in brackwen brackwen-server; do
    [[ -x "$build/$program" ]] || { echo "check-readme: $build/$program is not built" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The marked blocks, each written to a file of its own with its first line beside it.
count="$(awk -v dir="$work" '
    /^<!-- check-readme -->$/ { marked = NR; next }
    /^```/ && !inside { if (marked == NR - 1) { inside = 1; n++; file = dir "/block-" n ".sh"; printf "" > file } marked = 0; next }
    /^```/ && inside { inside = 0; close(file); next }
    inside { print >> file }
    END { print n + 0 }' README.md)"

passed=0
failed=0
for ((n = 1; n <= count; n++)); do
    block="$work/block-$n.sh"
    first="$(head -n 1 "$block")"
    tmp="$work/tmp-$n"
    mkdir -p "$tmp"
    # The block's own /tmp/ is marked first, so that a build folder or a temporary
    # folder that lies under /tmp itself is never read again.
    sed -e 's#/tmp/#\x01/#g' -e "s#build/release#$build#g" -e "s#build/debug#$build#g" -e "s#\x01#$tmp#g" "$block" >"$block.run"
    # A session of its own, so that a server the block started goes with it.
    # The trace goes to a file of its own, for the command that failed.
    TMPDIR="$tmp" BASH_XTRACEFD=7 setsid timeout 120 bash -e -x "$block.run" >"$work/out-$n" 2>&1 7>"$work/trace-$n" </dev/null &
    pid=$!
    wait "$pid"
    code=$?
    kill -- -"$pid" 2>/dev/null || true
    if [[ "$code" == 0 ]]; then
        echo "ok: $first"
        passed=$((passed + 1))
    else
        echo "FAILED ($code): $first"
        [[ "$code" == 124 ]] && echo "    it ran past two minutes"
        echo "    the last command: $(tail -n 1 "$work/trace-$n" | sed 's/^+* //')"
        tail -n 15 "$work/out-$n" | sed 's/^/    /'
        failed=$((failed + 1))
    fi
done
if [[ "$count" == 0 ]]; then
    echo "FAILED: the README marks no block"
    failed=$((failed + 1))
fi

# The README's usage line and its table of options against the program's own message.
usage="$("$build/brackwen" --help)"
synopsis="$(head -n 1 <<<"$usage")"
if grep -qxF "$synopsis" README.md; then
    echo "ok: the README's usage line is brackwen's"
    passed=$((passed + 1))
else
    echo "FAILED: the README does not hold brackwen's usage line as it is:"
    echo "    $synopsis"
    failed=$((failed + 1))
fi
missing=""
for option in $(grep -o '^  --[a-z-]*' <<<"$usage"); do
    grep -q "^| \`$option[ \`]" README.md || missing="$missing $option"
done
if [[ -z "$missing" ]]; then
    echo "ok: the README's table holds every option of brackwen --help"
    passed=$((passed + 1))
else
    echo "FAILED: the README's table of options lacks$missing"
    failed=$((failed + 1))
fi

echo "check-readme: $passed passed, $failed failed"
[[ "$failed" == 0 ]]
