#!/usr/bin/env bash
# Builds Catstep and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/catstep "$@"
