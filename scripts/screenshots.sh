#!/usr/bin/env bash
# Makes the pictures of the desktop application (main window with the demo project: fuel grid with its
# legend, elevation, zones, BP map after a run, the BP map zoomed in with perimeters, ignitions and the
# identify panel, a dialog open; a real landscape's BP map (../shared/data/real) in fitted classes with
# the cells outside the landscape; the help window; every application and module dialog), in English
# and in French, on a virtual X display. Usage: scripts/screenshots.sh [FOLDER]   (default:
# build/screenshots)
# ASHVALE_BUILD_DIR names the build folder (default: build); test_gui is built when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${ASHVALE_BUILD_DIR:-build}"
OUT="${1:-$BUILD/screenshots}"
if ! command -v xvfb-run >/dev/null; then
  echo "screenshots: xvfb-run is missing (package xvfb)" >&2
  exit 1
fi
if [ ! -x "$BUILD/tests/gui/test_gui" ]; then
  if [ ! -f "$BUILD/build.ninja" ]; then bash scripts/build.sh; fi
  cmake --build "$BUILD" --parallel 8 --target test_gui
fi
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
rm -f "$OUT"/*.png
ASHVALE_SCREENSHOTS="$OUT" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/tests/gui/test_gui" --gtest_filter='Screenshots.*'
shopt -s nullglob
pictures=("$OUT"/*.png)
if [ ${#pictures[@]} -eq 0 ]; then
  echo "screenshots: no picture was made in $OUT" >&2
  exit 1
fi
printf '%s\n' "${pictures[@]}"

# the run report in a browser
bash scripts/report-screenshots.sh "$OUT"
