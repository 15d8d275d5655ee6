#!/usr/bin/env bash
# Installs the dependencies, then configures and builds Ashvale into build/ (Ninja, all cores).
# Extra arguments go to CMake, e.g. scripts/build.sh -DASHVALE_GUI=OFF
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# ccache keeps rebuilds of other checkouts and of CI quick; absolute paths below the parent folder
# are hashed as relative ones so that every checkout shares the cache.
LAUNCHER=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR=1
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
