#!/usr/bin/env bash
# Installs the dependencies, then configures and builds Ashvale into build/ (Ninja, all cores).
# Extra arguments go to CMake, e.g. scripts/build.sh -DASHVALE_GUI=OFF
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
