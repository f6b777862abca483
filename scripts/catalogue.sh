#!/usr/bin/env bash
# Regenerates docs/kinds.md, the catalogue of component kinds and templates, from the game's
# registry and the content folder. Usage: bash scripts/catalogue.sh [BUILD_DIR] (default: build).
# Content with errors leaves the docs copy as it was.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
trap 'rm -f docs/kinds.md.new' EXIT
cmake --build "$build" --target chainrun
"$build/chainrun" kinds --content content > docs/kinds.md.new
mv docs/kinds.md.new docs/kinds.md
