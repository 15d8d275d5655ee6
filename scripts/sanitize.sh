#!/usr/bin/env bash
# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer (Clang, -O1, no desktop
# front end, no benchmarks) in build-san/, then a run of every fuzz target from the seed corpus that
# the tests wrote, with the target's dictionary (fuzz/dict/), then whole runs of the demo built with
# ThreadSanitizer in build-tsan/, failing on any report that scripts/tsan.supp does not explain.
# Argument: seconds per fuzz target (default 4, the short run of CI), or "long": 3 minutes per target
# and a longer demo run under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-4}"
iterations=40
if [ "$seconds" = long ]; then
  seconds=180
  iterations=400
fi
bash scripts/install-deps.sh
LAUNCHER=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR=1
  LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" "${LAUNCHER[@]}" \
  -DASHVALE_GUI=OFF -DASHVALE_BENCH=OFF -DASHVALE_SANITIZE=ON -DASHVALE_FUZZ=ON >/dev/null
cmake --build build-san --parallel "$(nproc)"
cd build-san
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
ctest --output-on-failure -j "$(nproc)" -E '^Mpi(Run|TwoHosts)\.'
# OpenMPI's own start-up keeps memory until exit in plug-ins it unloads, which the leak checker cannot
# tell apart from ours: the runs under mpirun (one host or two) are checked for every fault but leaks.
ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" ctest --output-on-failure -R '^Mpi(Run|TwoHosts)\.'
# The fuzzing smoke run: new inputs go to a scratch folder, the seeds stay as the tests wrote them.
for target in fuzz/fuzz_*; do
  name="${target##*/fuzz_}"
  [ "$name" = seed_corpus ] && continue
  scratch="fuzz-scratch/$name"
  rm -rf "$scratch" && mkdir -p "$scratch"
  echo "fuzz: $name for ${seconds}s"
  # (memory bounded: a header declaring billions of cells must be refused, not allocated)
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -dict="../fuzz/dict/$name.dict" -print_final_stats=0 \
    "$scratch" "fuzz-corpus/$name" 2>"$scratch.log" || { tail -40 "$scratch.log"; exit 1; }
done
cd ..

# ThreadSanitizer on whole runs: the demo project, grown by several workers, every output on.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" "${LAUNCHER[@]}" \
  -DASHVALE_GUI=OFF -DASHVALE_BENCH=OFF -DASHVALE_TESTS=OFF -DASHVALE_TSAN=ON >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target ashvale
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp halt_on_error=1 second_deadlock_stack=1 exitcode=66"
demo="build-tsan/tsan-demo"
rm -rf "$demo"
build-tsan/src/app/ashvale demo "$demo" --size 100 --iterations "$iterations" >/dev/null
build-tsan/src/app/ashvale run "$demo/demo.asv" --threads 4 -q >/dev/null
echo "ThreadSanitizer: no report in a run of $iterations iterations"
