#!/usr/bin/env bash
# Records the golden laps anew after a deliberate change of the game's behaviour; review the
# change of tests/golden/laps.txt with the change that caused it.
#   bash scripts/update-golden.sh [BUILD_DIR]   (default build/)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
for rules in lockon shothit; do
    "$BUILD/gryvel-sim" --rules "$rules" --frames 14300 --dump 0-14299/100 \
        --keys "$ROOT/tests/golden/lap-keys.txt" | python3 "$ROOT/tests/e2e/lap_hashes.py" "$rules"
done >"$ROOT/tests/golden/laps.txt"
echo "wrote $(wc -l <"$ROOT/tests/golden/laps.txt") step hashes to tests/golden/laps.txt"
