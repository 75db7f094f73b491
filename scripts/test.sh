#!/usr/bin/env bash
# Sets up, configures, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
preset="${BRACKWEN_PRESET:-debug}"
cmake --preset "$preset" -DBRACKWEN_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)" "$@"
