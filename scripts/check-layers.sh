#!/usr/bin/env bash
# Checks the order of layers: every #include "…" under engine/, platform/,
# client/ and server/ must name a file of its own layer or of a lower one.
# The order is the one in the README's layout section; each line below is a
# folder (a path prefix, the longest one wins) and the rank of its layer.
# Prints every include that reaches up (file, line, the two layers) and exits 1.
# check-layers.sh [ROOT] checks another tree (the self-test does).
# The screens keep an order of their own, the tutorial (whose steps lead
# through every screen) on top of them.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

layers='
engine/                      1 engine
platform/                    2 platform
client/foundation/core/      3 infrastructure
client/foundation/fsm/       3 infrastructure
client/foundation/save/      3 infrastructure
client/foundation/content/   4 content
client/foundation/text/      5 text
client/foundation/ui/        6 screen-framework
client/data/                 7 data
client/services/             8 services
client/ui/                   9 widgets
client/app/                 10 app
client/story/               11 story
client/battle/              11 battle
client/stage/               12 stage
client/features/            13 features
client/lobby/               14 lobby
client/features/tutorial/   15 tutorial
server/                     16 server
client/runner/              17 runner
client/tools/               18 tools
client/main.cpp             18 tools
'

find engine platform client server -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | LC_ALL=C sort |
  xargs -r grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -v layers="$layers" '
    BEGIN {
      n = split(layers, rows, "\n")
      for (i = 1; i <= n; i++) {
        if (split(rows[i], f, " ") < 3) continue
        prefix[++count] = f[1]; rank[count] = f[2]; name[count] = f[3]
      }
      bad = 0
    }
    # The layer of a path: the longest prefix that starts it; 0 for none.
    function layer(path,    i, best, len) {
      best = 0; len = 0
      for (i = 1; i <= count; i++)
        if (index(path, prefix[i]) == 1 && length(prefix[i]) > len) { best = i; len = length(prefix[i]) }
      return best
    }
    {
      split($0, part, ":")
      file = part[1]; line = part[2]
      target = $0
      sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
      from = layer(file); to = layer(target)
      if (from == 0) { printf "%s:%s: the file lies in no layer\n", file, line; bad = 1; next }
      # Includes of a file outside the checked folders (a system header in quotes) pass.
      if (to == 0) next
      up = rank[to] > rank[from]
      # The local server stands beside the client: it reads only engine and platform.
      if (name[from] == "server" && name[to] != "server" && rank[to] > 2) up = 1
      if (up) {
        printf "%s:%s: includes %s: %s (layer %d) may not reach up to %s (layer %d)\n",
               file, line, target, name[from], rank[from], name[to], rank[to]
        bad = 1
      }
    }
    END { exit bad }
  ' && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  echo "check-layers: includes reach up; see the order of layers in README.md" >&2
  exit 1
fi
echo "check-layers: every include keeps to its layer"
