#!/usr/bin/env bash
# Sets up, builds and plays chainrun from scene 0 (in a window where there is a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target chainrun
exec ./build/chainrun play "$@"
