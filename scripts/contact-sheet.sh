#!/usr/bin/env bash
# A contact sheet of the game's real frames, for judging art changes on what the player sees:
# eight steps across a lap under each rule set (the golden laps' player, who moves and fires
# throughout), rendered by the headless runner and laid out in two rows with ImageMagick.
#   bash scripts/contact-sheet.sh OUT.png [BUILD_DIR] [DENSITY]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$(realpath -m "${1:?usage: contact-sheet.sh OUT.png [BUILD_DIR] [DENSITY]}")"
BUILD="$(cd "${2:-$ROOT/build}" && pwd)"
DENSITY="${3:-1}"
# The opening cover, the first waves, the heaviest step, mid stage, large enemies, late stage,
# the second ending text and the closing cover.
STEPS=(50 700 1096 3093 3800 6600 9800 13800)

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
list="$(IFS=,; echo "${STEPS[*]}")"
tiles=()
for rules in lockon shothit; do
    mkdir -p "$WORK/$rules"
    (cd "$BUILD" && ./gryvel-sim --rules "$rules" --frames $((${STEPS[-1]} + 1)) \
        --keys "$ROOT/tests/golden/lap-keys.txt" --png "$list" --density "$DENSITY" \
        --out "$WORK/$rules")
    for step in "${STEPS[@]}"; do tiles+=(-label "$rules $step" "$WORK/$rules/frame-$step.png"); done
done
montage "${tiles[@]}" -tile "${#STEPS[@]}x2" -geometry 300x360+6+6 -background '#202020' \
    -font DejaVu-Sans -fill '#d0d0d0' -pointsize 14 "$OUT"
echo "wrote $OUT"
