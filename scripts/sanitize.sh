#!/usr/bin/env bash
# Builds the game and every test with AddressSanitizer and UndefinedBehavior-
# Sanitizer into build-asan/ and runs the whole test suite there. Any report
# fails the run (UBSan does not recover; ASan aborts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCATSTEP_SANITIZE=ON >/dev/null
cmake --build build-asan -j "${JOBS:-6}"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j "${JOBS:-6}"
