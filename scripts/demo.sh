#!/usr/bin/env bash
# Sets everything up, builds, writes the demo project, runs it, draws its burn-probability map and
# tells where the outputs are. Usage: scripts/demo.sh [OUTPUT_FOLDER]   (default: out/demo)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
OUT="${1:-$PWD/out/demo}"
ASHVALE=./build/src/app/ashvale
"$ASHVALE" --version
echo "== writing the demo project into $OUT"
PROJECT=$("$ASHVALE" demo "$OUT" --force)  # (a demo written before is replaced)
echo "== running $PROJECT"
"$ASHVALE" run "$PROJECT"
echo "== drawing the burn-probability map"
"$ASHVALE" render "$OUT/outputs/bp.asc" "$OUT/outputs/bp.png" --fuel "$OUT/fuels.asc"
cat <<MSG

Demo complete.
  project:          $PROJECT
  inputs:           $OUT (fuels.asc, elevation.asc, zone and ignition grids, fire_weather.csv, ...)
  outputs:          $OUT/outputs
  BP map picture:   $OUT/outputs/bp.png
  fire statistics:  $OUT/outputs/statistics.csv
  run log:          $OUT/outputs/bp.log
MSG
