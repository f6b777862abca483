#!/usr/bin/env bash
# Regenerates docs/kinds.md, the catalogue of component kinds and templates, from the game's
# registry and the content folder. Usage: bash scripts/catalogue.sh [BUILD_DIR] (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target chainrun
"$build/chainrun" kinds --content content > docs/kinds.md
