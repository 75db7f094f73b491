#!/usr/bin/env bash
# Sets up, builds and runs the client with its defaults on the sample content.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target brackwen
exec build/release/brackwen "$@"
