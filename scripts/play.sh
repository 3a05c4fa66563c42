#!/usr/bin/env bash
# Builds the game alone (no tests or benchmarks) and starts it; any
# arguments go to the game (e.g. --verbose, --scene Level3).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh catstep
exec ./build/catstep "$@"
