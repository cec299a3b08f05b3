#!/usr/bin/env bash
# The golden laps' recipe, in one place: every 100th step of one lap under each rule set, with
# the checked-in player of lap-keys.txt, hashed by tests/e2e/lap_hashes.py, on standard output.
# Read by the golden-laps test and by scripts/update-golden.sh.
#   bash tests/golden/record-laps.sh BUILD_DIR
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="$(cd "$1" && pwd)"
for rules in lockon shothit; do
    "$BUILD/gryvel-sim" --rules "$rules" --frames 14300 --dump 0-14299/100 \
        --keys "$HERE/lap-keys.txt" | python3 "$HERE/../e2e/lap_hashes.py" "$rules"
done
