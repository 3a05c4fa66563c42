#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) into
# build-fuzz/ and runs each for SECONDS (default 60) from its committed seeds
# in fuzz/seeds/TARGET. New inputs go to build-fuzz/corpus/TARGET; crashes to
# build-fuzz/crashes/; each run's output to build-fuzz/logs/TARGET.log.
# PARALLEL=N runs N targets at a time (default 1), each at the lowest priority.
# Usage: [PARALLEL=N] bash scripts/fuzz.sh [SECONDS] [TARGET...]
# The long run behind docs/fuzzing.md: PARALLEL=5 bash scripts/fuzz.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
CATSTEP_FUZZ_DEPS=1 bash scripts/install-deps.sh
seconds="${1:-60}"
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATSTEP_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_targets -j "${JOBS:-6}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for s in fuzz/fuzz_*.cpp; do targets+=("$(basename "$s" .cpp | sed 's/^fuzz_//')"); done
fi
mkdir -p build-fuzz/crashes build-fuzz/logs
# The store and options targets save through fsync; on a memory file system
# that costs nothing, so they run hundreds of times faster.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t"
  local rc=0
  ASAN_OPTIONS=detect_leaks=0 nice -n 19 ./build-fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=65536 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build-fuzz/crashes/$t-" -print_final_stats=1 \
    "build-fuzz/corpus/$t" "fuzz/seeds/$t" >"build-fuzz/logs/$t.log" 2>&1 || rc=$?
  # The last status line carries the figures: runs, coverage (cov) and features (ft).
  local last
  last=$(grep -E '^#[0-9]+' "build-fuzz/logs/$t.log" | tail -n 1 || true)
  echo "== fuzz_$t (${seconds}s, exit $rc): $last"
  return $rc
}

parallel="${PARALLEL:-1}"
failed=0
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
