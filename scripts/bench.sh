#!/usr/bin/env bash
# Builds and runs the engine benchmarks (engine against bare Box2D; see the
# "ratio" counters). Extra arguments go to the benchmark binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target catstep_bench
exec ./build/catstep_bench "$@"
