#!/usr/bin/env bash
# A run shared by two hosts, simulated on this machine: two network namespaces joined by a bridge, MPI
# over TCP only, the second host's process started by mpirun through a remote shell that enters its
# namespace. Checks that
#   1. the demo shared by the two hosts writes every output byte for byte as one process does;
#   2. the second host's process killed mid-run ends the run in bounded time with a message, and the
#      files of the last auto-save are whole: they read, and their fires are the first fires of the
#      whole run.
# Everything made is removed at the end, also on failure.
# Usage: scripts/mpi-two-hosts.sh [BUILD_DIR]   (default: build)
# Exit status 0 passed, 1 failed, 77 skipped (no root, no ip, no mpirun, no namespaces; says why).
set -euo pipefail

BUILD=$(realpath "${1:-build}")
ASHVALE=$BUILD/src/app/ashvale
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

[ -x "$ASHVALE" ] || fail "no program at $ASHVALE"
[ "$(id -u)" = 0 ] || skip "network namespaces need root"
command -v ip >/dev/null || skip "no ip (iproute2)"
MPIRUN=$(command -v mpirun) || skip "no mpirun"
[[ "$(ldd "$ASHVALE")" == *libmpi* ]] || skip "this build has no MPI"

# Names of this run only (several checkouts may test at once): interface names have 15 characters.
TAG=av$(( $$ % 1000000 ))
NS_A=${TAG}a NS_B=${TAG}b BRIDGE=${TAG}br
NET=10.231.7
HOST_A=$NET.1 HOST_B=$NET.2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/ashvale-two-hosts.XXXXXX")

cleanup() {
  local ns pid
  for ns in "$NS_A" "$NS_B"; do
    for pid in $(ip netns pids "$ns" 2>/dev/null); do kill -9 "$pid" 2>/dev/null || true; done
    ip netns del "$ns" 2>/dev/null || true
  done
  ip link del "$BRIDGE" 2>/dev/null || true  # (the namespaces' ends of the links went with them)
  rm -rf "$WORK"
}
trap cleanup EXIT

# --- the two hosts and the wire between them
ip netns add "$NS_A" 2>/dev/null || skip "network namespaces cannot be made here"
ip netns add "$NS_B" || skip "network namespaces cannot be made here"
ip link add "$BRIDGE" type bridge 2>/dev/null || skip "no bridge can be made here"
ip link set "$BRIDGE" up
for side in a b; do
  ns=${TAG}$side
  ip link add "${TAG}$side" type veth peer name "${TAG}${side}x" || skip "no virtual links can be made here"
  ip link set "${TAG}${side}x" netns "$ns"
  ip link set "${TAG}$side" master "$BRIDGE" up
  ip -n "$ns" link set lo up
  ip -n "$ns" link set "${TAG}${side}x" name eth0
  ip -n "$ns" addr add "$NET.$([ $side = a ] && echo 1 || echo 2)/24" dev eth0
  ip -n "$ns" link set eth0 up
done

# mpirun's remote shell: runs the command line it is given on a host by entering that host's namespace.
cat >"$WORK/enter-host" <<AGENT
#!/bin/sh
while [ \$# -gt 0 ]; do case "\$1" in -*) shift;; *) break;; esac; done
host=\$1; shift
case "\$host" in
  $HOST_A) ns=$NS_A;;
  $HOST_B) ns=$NS_B;;
  *) echo "enter-host: no host \$host" >&2; exit 255;;
esac
exec ip netns exec "\$ns" /bin/sh -c "\$*"
AGENT
chmod +x "$WORK/enter-host"
printf '%s slots=1\n%s slots=1\n' "$HOST_A" "$HOST_B" >"$WORK/hosts"

# mpirun on host A: process 0 there, process 1 on host B; TCP only, on the bridge's network only.
shared_run() {
  ip netns exec "$NS_A" "$MPIRUN" --allow-run-as-root --hostfile "$WORK/hosts" -n 2 --map-by node --bind-to none \
    --mca plm_rsh_agent "$WORK/enter-host" --mca plm_rsh_no_tree_spawn 1 \
    --mca btl tcp,self --mca oob_tcp_if_include "$NET.0/24" --mca btl_tcp_if_include "$NET.0/24" \
    "$ASHVALE" "$@"
}

# Every output file of two runs alike, but for times and paths (run log, run record, project, the
# date tag of GeoTIFFs, the time column of the convergence table). A third argument: the convergence
# tables are not compared (runs of other lengths have their rows at other iterations).
same_outputs() {
  local a=$1 b=$2 f rel bad=0 count=0
  while IFS= read -r f; do
    rel=${f#"$a"/}
    case "$rel" in *.log|*.run.json|*.tif|*.tif.aux.xml) continue;; esac
    [[ -n "${3:-}" && "$rel" == *_map_stats.csv ]] && continue
    count=$((count + 1))
    [ -f "$b/$rel" ] || { echo "missing in the shared run: $rel"; bad=1; continue; }
    if [[ "$rel" == *_map_stats.csv ]]; then
      cmp -s <(cut -d, -f2- "$f") <(cut -d, -f2- "$b/$rel") || { echo "differs: $rel"; bad=1; }
    else
      cmp -s "$f" "$b/$rel" || { echo "differs: $rel"; bad=1; }
    fi
  done < <(find "$a" -type f | sort)
  [ "$count" -gt 10 ] || { echo "only $count outputs"; bad=1; }
  echo "compared $count outputs"
  return $bad
}

# --- 1. the demo shared by the two hosts against one process
"$ASHVALE" demo "$WORK/demo" --size 120 --iterations 200 --force >/dev/null
"$ASHVALE" run "$WORK/demo/demo.asv" --threads 2 -q >/dev/null || fail "the one-process run failed"
mv "$WORK/demo/outputs" "$WORK/one"
mkdir "$WORK/demo/outputs"
shared_run run "$WORK/demo/demo.asv" --threads 2 -q >"$WORK/shared.out" 2>&1 ||
  { cat "$WORK/shared.out"; fail "the run shared by two hosts failed"; }
grep -q '"processes": 2' "$WORK/demo/outputs/bp.run.json" || fail "the run was not shared by two processes"
same_outputs "$WORK/one" "$WORK/demo/outputs" || fail "the run shared by two hosts wrote other files than one process"
echo "two hosts: every output as one process writes it"

# --- 2. host B's process killed mid-run
"$ASHVALE" demo "$WORK/kill" --size 80 --iterations 4000 --force >/dev/null
"$ASHVALE" run "$WORK/kill/demo.asv" --threads 2 -q >/dev/null || fail "the one-process run failed"
mv "$WORK/kill/outputs" "$WORK/kill-one"
mkdir "$WORK/kill/outputs"
shared_run run "$WORK/kill/demo.asv" --threads 2 -q >"$WORK/kill.out" 2>&1 &
MPIRUN_PID=$!
rows() { [ -f "$WORK/kill/outputs/bp_map_stats.csv" ] && echo $(( $(wc -l <"$WORK/kill/outputs/bp_map_stats.csv") - 1 )) || echo 0; }
for try in $(seq 600); do
  [ "$(rows)" -ge 1 ] && break
  kill -0 "$MPIRUN_PID" 2>/dev/null || fail "the run ended before its first auto-save"
  sleep 0.05
done
[ "$(rows)" -ge 1 ] || fail "no auto-save within 30 s"
victim=""
for pid in $(ip netns pids "$NS_B"); do
  [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = ashvale ] && victim=$pid
done
[ -n "$victim" ] || fail "no ashvale process on host B"
kill -9 "$victim"
killed_at=$(date +%s.%N)
for try in $(seq 300); do
  kill -0 "$MPIRUN_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$MPIRUN_PID" 2>/dev/null; then
  kill -9 "$MPIRUN_PID" 2>/dev/null || true
  fail "the run still hangs 30 s after host B's process was killed"
fi
status=0
wait "$MPIRUN_PID" || status=$?
ended=$(awk -v a="$killed_at" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
[ "$status" != 0 ] || fail "a run that lost a process ended as a success"
[ -s "$WORK/kill.out" ] || fail "the run ended without a message"
echo "host B's process killed: the run ended in ${ended} s with status $status, saying:"
sed 's/^/  | /' "$WORK/kill.out" | head -8
# Wait for every process of the run (process 0 may outlive mpirun by a moment).
for try in $(seq 100); do
  [ -z "$(ip netns pids "$NS_A")" ] && break
  sleep 0.1
done

# The last auto-save is whole: its convergence row names its fires, its statistics table lists exactly
# those, the first fires of the one-process run; every output of it is that of one process run for as
# many iterations, and its BP map reads.
out=$WORK/kill/outputs
last=$(tail -n 1 "$out/bp_map_stats.csv")
iterations=$(cut -d, -f2 <<<"$last")
fires=$(cut -d, -f3 <<<"$last")
[ "$iterations" -lt 4000 ] || fail "the run was not stopped before its end"
[ "$(($(wc -l <"$out/statistics.csv") - 1))" = "$fires" ] ||
  fail "the statistics table does not hold the $fires fires of the last auto-save ($iterations iterations)"
cmp -s "$out/statistics.csv" <(head -n $((fires + 1)) "$WORK/kill-one/statistics.csv") ||
  fail "the last auto-save's fires are not the first fires of the run"
"$ASHVALE" demo "$WORK/upto" --size 80 --iterations "$iterations" --force >/dev/null
"$ASHVALE" run "$WORK/upto/demo.asv" --threads 2 -q >/dev/null || fail "the one-process run of $iterations iterations failed"
same_outputs "$WORK/upto/outputs" "$out" no-convergence ||
  fail "the last auto-save's files are not those of one process run for $iterations iterations"
[ "$(tail -n 1 "$WORK/upto/outputs/bp_map_stats.csv" | cut -d, -f2-4)" = "$(cut -d, -f2-4 <<<"$last")" ] ||
  fail "the last auto-save's convergence row is not that of $iterations iterations"
"$ASHVALE" render "$out/bp.asc" "$WORK/bp.png" >/dev/null 2>&1 || fail "the last auto-save's BP map does not read"
echo "the last auto-save ($iterations iterations, $fires fires) is whole"
echo "passed"
