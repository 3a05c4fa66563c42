#!/usr/bin/env bash
# Configures and builds Catstep (Release with debug info) into build/: every
# target, or only the targets named (e.g. `bash scripts/build.sh catstep`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then cmake --build build --target "$@"; else cmake --build build; fi
