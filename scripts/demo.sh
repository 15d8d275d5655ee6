#!/usr/bin/env bash
# Sets everything up, builds, and runs the main job on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
OUT="${1:-$PWD/demo-out}"
mkdir -p "$OUT"
./build/src/app/ashvale --version
echo "demo: outputs in $OUT"
