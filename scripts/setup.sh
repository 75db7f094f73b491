#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  # The linker and the compiler cache the presets use when present.
  lld ccache
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libzip-dev
  libtsl-ordered-map-dev libboost-dev libssl-dev zlib1g-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libsimdjson-dev openssl ca-certificates
  libcairo2-dev fonts-dejavu-core fonts-noto-cjk
  # The allocator of the release build's game program and benchmarks.
  libmimalloc-dev
  # The fuzz preset: clang with libFuzzer and the sanitizer runtimes.
  clang libclang-rt-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
