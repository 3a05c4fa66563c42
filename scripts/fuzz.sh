#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UBSan) into
# build-fuzz/ and runs each for SECONDS (default 60) from its committed seeds
# in fuzz/seeds/TARGET. New inputs go to build-fuzz/corpus/TARGET; crashes to
# build-fuzz/crashes/. Usage: bash scripts/fuzz.sh [SECONDS] [TARGET...]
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
mkdir -p build-fuzz/crashes
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="build-fuzz/crashes/$t-" -print_final_stats=1 \
    "build-fuzz/corpus/$t" "fuzz/seeds/$t"
done
