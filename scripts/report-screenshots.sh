#!/usr/bin/env bash
# Makes the pictures of the run report: writes and runs the demo project, calibrates it against a
# history drawn from its own fires, writes the report in English and in French and screenshots each in
# headless chromium (and prints each to PDF). Usage: scripts/report-screenshots.sh [FOLDER]
# (default: build/screenshots). ASHVALE_BUILD_DIR names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${ASHVALE_BUILD_DIR:-build}"
OUT="${1:-$BUILD/screenshots}"
ASHVALE="$BUILD/src/app/ashvale"
CHROMIUM="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$CHROMIUM" ]; then
  echo "report-screenshots: chromium is missing (package chromium)" >&2
  exit 1
fi
if [ ! -x "$ASHVALE" ]; then
  if [ ! -f "$BUILD/build.ninja" ]; then bash scripts/build.sh; fi
  cmake --build "$BUILD" --parallel 4 --target ashvale
fi
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/ashvale-report.XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
PROJECT=$("$ASHVALE" demo "$WORK/demo")
"$ASHVALE" run "$PROJECT" >/dev/null 2>&1
OUTPUTS="$WORK/demo/outputs"
# a history of the run's own fires: those of the first 200 iterations, one iteration a year
awk -F, 'NR == 1 { print "year,size_ha,season,cause,fire_zone"; next }
         $2 <= 200 { print 1820 + $2 "," $12 "," $6 "," $5 "," $7 }' "$OUTPUTS/statistics.csv" > "$WORK/history.csv"

shoot() {  # html png pdf
  local profile
  profile="$(mktemp -d "$WORK/chromium.XXXXXX")"
  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
               --disable-sync --hide-scrollbars "--user-data-dir=$profile")
  if [ "$(id -u)" -eq 0 ]; then flags+=(--no-sandbox); fi
  "$CHROMIUM" "${flags[@]}" --window-size=1100,7200 "--screenshot=$2" "file://$1" >/dev/null 2>&1
  "$CHROMIUM" "${flags[@]}" --no-pdf-header-footer "--print-to-pdf=$3" "file://$1" >/dev/null 2>&1
}
for language in en fr; do
  html="$OUT/report-$language.html"
  "$ASHVALE" report "$OUTPUTS" --history "$WORK/history.csv" --language "$language" -o "$html" >/dev/null
  shoot "$html" "$OUT/report-$language.png" "$OUT/report-$language.pdf"
  echo "$OUT/report-$language.png"
done
