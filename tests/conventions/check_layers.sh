#!/usr/bin/env bash
# Every folder of src/ includes only itself and the folders below it; caldrix includes nothing of the
# program; Qt Widgets appear only in gui/, widgets/ and plots/ (charts drawn off-screen); only the
# program's entry point (app/main.cpp) reaches up to the desktop front end it starts. Prints each
# offending include and how to fix it.
set -u
src="${1:?usage: check_layers.sh SRC_DIR}"
order=(platform caldrix project landscape conditions ignitions engine outputs simulation document plots analysis app widgets gui)
rank() {
  local i
  for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
status=0
while IFS= read -r file; do
  rel="${file#"$src"/}"
  folder="${rel%%/*}"
  own=$(rank "$folder")
  [ "$own" -lt 0 ] && continue
  while IFS= read -r inc; do
    # caldrix's own folders (its landscape/, engine/, ...) come first on its include path.
    if [ "$folder" = caldrix ] && { [ -e "$src/caldrix/$inc" ] || [ -e "$src/caldrix/include/$inc" ]; }; then continue; fi
    target="${inc%%/*}"
    other=$(rank "$target")
    [ "$other" -lt 0 ] && continue
    if [ "$folder" = caldrix ] && [ "$target" != caldrix ]; then
      echo "$rel includes \"$inc\": caldrix stands alone; pass what it needs through its own API instead"
      status=1
    elif [ "$other" -gt "$own" ] && [ "$rel" != app/main.cpp ]; then
      echo "$rel includes \"$inc\": $folder sits below $target; pass the data in instead of including upwards"
      status=1
    fi
  done < <(grep -hoE '^#include "[^"]+"' "$file" | sed -E 's/#include "([^"]+)"/\1/')
  # plots/ draws its charts off-screen, which needs the widget application
  if [ "$folder" != gui ] && [ "$folder" != widgets ] && [ "$folder" != plots ] && grep -qE '#include <Q(Widget|Application|Dialog|MainWindow)' "$file"; then
    echo "$rel includes Qt Widgets: only gui/, widgets/ and plots/ may; keep dialog rules in plain C++"
    status=1
  fi
done < <(find "$src" -name '*.h' -o -name '*.cpp')
[ "$status" -eq 0 ] && echo "layers: every include points downwards"
exit "$status"
