#!/usr/bin/env bash
# The fixed cost of the command-line program: the median wall time (and CPU time) of `ashvale --version`
# (loading the program and its libraries) and of a whole `ashvale run` of the demo at 50 x 50 cells and
# one iteration (one small fire), with every output the demo writes and with the BP map and statistics
# only; and the number of shared objects each loads (LD_DEBUG=files, modules loaded later included).
# Usage: bench/startup.sh [RUNS] BUILD_DIR...   (default: 20 runs of build; give two builds to compare,
# e.g. bench/startup.sh 20 /path/to/before/build build). Quiet machine: results vary with the load.
set -euo pipefail
runs=20
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
[ $# -gt 0 ] || set -- build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# one sample: wall and CPU milliseconds of the command
sample() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "startup: '$*' failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

cpu_ms() {  # CPU (user + system) of one run, from /usr/bin/time when present
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "%U %S" -o "$work/cpu" "$@" >/dev/null 2>&1
    awk '{printf "%d\n", ($1 + $2) * 1000}' "$work/cpu"
  else
    echo 0
  fi
}

objects() {  # shared objects the command loads
  LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'generating link map' || true
}

printf '%-34s %-22s %8s %8s %8s\n' build case "wall ms" "cpu ms" objects
for build in "$@"; do
  exe="$build/src/app/ashvale"
  [ -x "$exe" ] || { echo "startup: no $exe" >&2; exit 1; }
  demo="$work/demo"
  rm -rf "$demo"
  "$exe" demo "$demo" --size 50 --iterations 1 --force >/dev/null
  cases=("version:--version" "run every output:run $demo/demo.asv -q")
  if command -v python3 >/dev/null; then
    "$exe" project dump "$demo/demo.asv" > "$work/every.json"
    python3 - "$work/every.json" "$work/bp.json" <<'PY'
import json, sys
project = json.load(open(sys.argv[1]))
def off(node):
    if isinstance(node, dict):
        if "on" in node: node["on"] = False
        for value in node.values(): off(value)
    elif isinstance(node, list):
        for value in node: off(value)
outputs = project["outputs"]
for key, value in outputs.items():
    if isinstance(value, (dict, list)): off(value)
for key in ("burn_iterations", "perimeters", "replay_list"): outputs[key] = ""
json.dump(project, open(sys.argv[2], "w"))
PY
    "$exe" project create "$work/bp.json" -o "$demo/bp.asv" --force >/dev/null
    cases+=("run BP map only:run $demo/bp.asv -q")
  fi
  for c in "${cases[@]}"; do
    name=${c%%:*}
    read -r -a args <<< "${c#*:}"
    "$exe" "${args[@]}" >/dev/null 2>&1  # the files in the page cache
    wall=$(for _ in $(seq "$runs"); do sample "$exe" "${args[@]}"; done | median)
    cpu=$(for _ in $(seq "$runs"); do cpu_ms "$exe" "${args[@]}"; done | median)
    printf '%-34s %-22s %8s %8s %8s\n' "$build" "$name" "$wall" "$cpu" "$(objects "$exe" "${args[@]}")"
  done
done
echo "($runs runs each, medians; load average $(cut -d' ' -f1-3 /proc/loadavg))"
