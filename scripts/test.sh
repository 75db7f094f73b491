#!/usr/bin/env bash
# Sets up, configures, builds and runs every test.
# BRACKWEN_PRESET picks another preset (debug by default); BRACKWEN_BENCH=OFF
# leaves the benchmarks out of the build (CI builds them in its release stage).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
preset="${BRACKWEN_PRESET:-debug}"
cmake --preset "$preset" -DBRACKWEN_WERROR=ON -DBRACKWEN_BENCH="${BRACKWEN_BENCH:-ON}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)" "$@"
