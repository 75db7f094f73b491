#!/usr/bin/env bash
# The layer check against small trees: it must pass what keeps to the order
# and fail, naming the file, the line and the two layers, what reaches up.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME: a fresh tree with a few files of several layers, all keeping the order.
tree() {
  local t="$work/$1"
  mkdir -p "$t"/{engine/core,platform,client/foundation/core,client/data/tables,client/services/net,client/app,client/battle,client/stage}
  mkdir -p "$t"/{client/features/gacha,client/features/tutorial,client/lobby,client/tools,client/runner,server}
  printf '#pragma once\n#include <string>\n' >"$t/engine/core/Log.h"
  printf '#include "engine/core/Log.h"\n' >"$t/platform/Http.h"
  printf '#include "platform/Http.h"\n' >"$t/client/foundation/core/Clock.h"
  printf '#include "client/foundation/core/Clock.h"\n' >"$t/client/data/tables/Rows.h"
  printf '#include "client/data/tables/Rows.h"\n' >"$t/client/services/net/Requests.h"
  printf '#include "client/services/net/Requests.h"\n' >"$t/client/app/Shell.h"
  printf '#include "client/app/Shell.h"\n' >"$t/client/battle/Fight.h"
  printf '#include "client/battle/Fight.h"\n' >"$t/client/stage/Map.h"
  printf '#include "client/stage/Map.h"\n' >"$t/client/features/gacha/Gacha.h"
  printf '#include "client/features/gacha/Gacha.h"\n#include "client/app/Shell.h"\n' >"$t/client/lobby/Lobby.h"
  printf '#include "client/lobby/Lobby.h"\n' >"$t/client/features/tutorial/Steps.h"
  printf '#include "client/features/tutorial/Steps.h"\n#include "server/Game.h"\n' >"$t/client/runner/Runner.h"
  printf '#include "client/runner/Runner.h"\n' >"$t/client/tools/Cheats.cpp"
  printf '#include "platform/Http.h"\n' >"$t/server/Game.h"
  echo "$t"
}

# expect_pass NAME TREE / expect_fail NAME TREE PATTERN...
expect_pass() {
  local out
  if ! out="$("$check" "$2" 2>&1)"; then
    echo "FAIL $1: the check refused a tree that keeps the order:"; echo "$out"; failures=$((failures + 1))
  fi
}
expect_fail() {
  local name="$1" t="$2" out pattern
  shift 2
  if out="$("$check" "$t" 2>&1)"; then
    echo "FAIL $name: the check passed a tree that reaches up"; failures=$((failures + 1)); return
  fi
  for pattern in "$@"; do
    if ! grep -qF -- "$pattern" <<<"$out"; then
      echo "FAIL $name: the message lacks '$pattern':"; echo "$out"; failures=$((failures + 1))
    fi
  done
}

expect_pass "the project's own tree" "$root"
expect_pass "a tree that keeps the order" "$(tree ordered)"

t="$(tree data-to-net)"
printf '#pragma once\n\n#include "client/services/net/Requests.h"\n' >"$t/client/data/tables/Rows.cpp"
expect_fail "data including the request client" "$t" \
  "client/data/tables/Rows.cpp:3: includes client/services/net/Requests.h" "data (layer 7) may not reach up to services (layer 8)"

t="$(tree foundation-to-lobby)"
printf '  #  include "client/lobby/Lobby.h"\n' >>"$t/client/foundation/core/Clock.h"
expect_fail "an indented include from the foundation to a screen" "$t" \
  "client/foundation/core/Clock.h:2: includes client/lobby/Lobby.h" "infrastructure (layer 3) may not reach up to lobby (layer 14)"

# Inside the foundation: the core under the content loading, the content under
# the text and the screen framework.
t="$(tree foundation-order)"
mkdir -p "$t/client/foundation/content" "$t/client/foundation/ui"
printf '#include "client/foundation/core/Clock.h"\n' >"$t/client/foundation/content/Packs.h"
printf '#include "client/foundation/content/Packs.h"\n' >"$t/client/foundation/ui/Screens.h"
expect_pass "the foundation in its order" "$t"
printf '#include "client/foundation/ui/Screens.h"\n' >>"$t/client/foundation/content/Packs.h"
expect_fail "the content loading including the screen framework" "$t" \
  "client/foundation/content/Packs.h:2: includes client/foundation/ui/Screens.h" "content (layer 4) may not reach up to screen-framework (layer 6)"
printf '#include "client/foundation/content/Packs.h"\n' >>"$t/client/foundation/core/Clock.h"
expect_fail "the core including the content loading" "$t" "client/foundation/core/Clock.h:2: includes client/foundation/content/Packs.h"

# The screens in their order: battle, stage, features, lobby, the tutorial on top.
t="$(tree stage-to-feature)"
printf '#include "client/battle/Fight.h"\n#include "client/features/gacha/Gacha.h"\n' >"$t/client/stage/Map.cpp"
expect_fail "a stage file including a feature" "$t" \
  "client/stage/Map.cpp:2: includes client/features/gacha/Gacha.h" "stage (layer 12) may not reach up to features (layer 13)"

t="$(tree battle-to-stage)"
printf '#include "client/stage/Map.h"\n' >>"$t/client/battle/Fight.h"
expect_fail "the battle including the stage" "$t" \
  "client/battle/Fight.h:2: includes client/stage/Map.h" "battle (layer 11) may not reach up to stage (layer 12)"

t="$(tree feature-to-lobby)"
printf '#include "client/lobby/Lobby.h"\n' >"$t/client/features/gacha/Gacha.cpp"
expect_fail "a feature including the lobby" "$t" "features (layer 13) may not reach up to lobby (layer 14)"

t="$(tree screens-to-tutorial)"
printf '#include "client/features/tutorial/Steps.h"\n' >"$t/client/lobby/Lobby.cpp"
printf '#include "client/features/tutorial/Steps.h"\n' >"$t/client/features/gacha/Gacha.cpp"
expect_fail "the lobby and a feature including the tutorial" "$t" \
  "client/lobby/Lobby.cpp:1: includes client/features/tutorial/Steps.h" "lobby (layer 14) may not reach up to tutorial (layer 15)" \
  "client/features/gacha/Gacha.cpp:1: includes client/features/tutorial/Steps.h" "features (layer 13) may not reach up to tutorial (layer 15)"

t="$(tree runner-to-tools)"
printf '#include "client/tools/Cheats.h"\n' >"$t/client/runner/Wiring.cpp"
touch "$t/client/tools/Cheats.h"
expect_fail "the runner including a developer tool" "$t" "runner (layer 17) may not reach up to tools (layer 18)"

t="$(tree app-to-runner)"
printf '#include "client/runner/Runner.h"\n' >"$t/client/app/Boot.cpp"
expect_fail "the app shell including the runner" "$t" "client/app/Boot.cpp:1: includes client/runner/Runner.h"

t="$(tree server-to-client)"
printf '#include "client/foundation/core/Clock.h"\n' >>"$t/server/Game.h"
expect_fail "the local server including the client" "$t" "server/Game.h:2: includes client/foundation/core/Clock.h" "server"

t="$(tree engine-to-platform)"
printf '#include "platform/Http.h"\n' >>"$t/engine/core/Log.h"
expect_fail "the engine including the platform" "$t" "engine (layer 1) may not reach up to platform (layer 2)"

t="$(tree unknown-folder)"
mkdir -p "$t/client/newthing"
printf '#include "engine/core/Log.h"\n' >"$t/client/newthing/Thing.h"
expect_fail "a client folder in no layer" "$t" "client/newthing/Thing.h:1: the file lies in no layer"

if ((failures)); then
  echo "check-layers-test: $failures failure(s)"
  exit 1
fi
echo "check-layers-test: passed"
