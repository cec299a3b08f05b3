#!/usr/bin/env bash
# Records the golden laps anew after a deliberate change of the game's behaviour; review the
# change of tests/golden/laps.txt with the change that caused it.
#   bash scripts/update-golden.sh [BUILD_DIR]   (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
bash "$ROOT/tests/golden/record-laps.sh" "$BUILD" >"$ROOT/tests/golden/laps.txt"
echo "wrote $(wc -l <"$ROOT/tests/golden/laps.txt") step hashes to tests/golden/laps.txt"
