#!/usr/bin/env bash
# The pictures in docs/ that show the art: the sprite sheet, the two background layers and the
# cover, the thirteen large designs side by side, and crops of a real frame at densities 1
# and 2 (the fighter, a large design, the ground), all from a build's own images and runner.
#   bash scripts/art-pictures.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
DOCS="$ROOT/docs"
IMAGES="$BUILD/images"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
GROUND='#1c241c'

# The sprite sheet at 1x over a dark green, so that its see-through cells show.
convert "$IMAGES/jiki1.png" -background "$GROUND" -flatten -resize 50% "$DOCS/sprite-sheet.png"

# The back layer, the front layer over it, and the cover as the player sees it.
convert "$IMAGES/back01.png" -crop 600x768+0+0 +repage "$WORK/back.png"
convert "$IMAGES/back01.png" -crop 600x768+0+1536 +repage "$WORK/front.png"
convert "$WORK/back.png" "$WORK/front.png" -composite "$WORK/both.png"
convert "$IMAGES/back01.png" -crop 1200x768+600+0 +repage -resize '600x768!' "$WORK/cover.png"
montage -label 'ground' "$WORK/back.png" -label 'clouds over it' "$WORK/both.png" \
    -label 'cover' "$WORK/cover.png" -tile 3x1 -geometry 300x384+6+6 -background '#202020' \
    -font DejaVu-Sans -fill '#d0d0d0' -pointsize 14 "$DOCS/background-layers.png"

# The thirteen large designs from the 2x sheet, each scaled to the same height.
designs=()
for t in $(seq 1 13); do
    if [ "$t" -le 3 ]; then
        geometry="600x600+$(((t - 1) * 600))+200"
    else
        geometry="800x1600+$((((t - 4) % 3) * 800))+$((800 + ((t - 4) / 3) * 1600))"
    fi
    convert "$IMAGES/jiki1@2x.png" -crop "$geometry" +repage -trim +repage \
        -background "$GROUND" -flatten -resize x400 "$WORK/design-$t.png"
    designs+=(-label "$t" "$WORK/design-$t.png")
done
montage "${designs[@]}" -tile 13x1 -geometry +8+8 -background "$GROUND" -font DejaVu-Sans \
    -fill '#d0d0d0' -pointsize 16 "$DOCS/large-designs.png"

# One busy step of the golden laps' player at densities 1 and 2, the same crops of each (the
# fighter, a large design, the ground), the density-1 crop enlarged twice without smoothing.
STEP=1096
for density in 1 2; do
    mkdir -p "$WORK/d$density"
    (cd "$BUILD" && ./gryvel-sim --frames $((STEP + 1)) --keys "$ROOT/tests/golden/lap-keys.txt" \
        --png "$STEP" --density "$density" --out "$WORK/d$density" >/dev/null)
done
crops=()
for box in "fighter 80 130 520 335" "design 260 260 160 130" "ground 150 150 0 565"; do
    read -r name width height left top <<<"$box"
    convert "$WORK/d1/frame-$STEP.png" -crop "${width}x${height}+${left}+${top}" +repage \
        -filter point -resize 200% "$WORK/$name-1.png"
    convert "$WORK/d2/frame-$STEP.png" \
        -crop "$((2 * width))x$((2 * height))+$((2 * left))+$((2 * top))" +repage "$WORK/$name-2.png"
    crops+=(-label "$name, density 1" "$WORK/$name-1.png" -label "density 2" "$WORK/$name-2.png")
done
montage "${crops[@]}" -tile 6x1 -geometry +6+6 -background '#202020' -font DejaVu-Sans \
    -fill '#d0d0d0' -pointsize 14 "$DOCS/density-crops.png"
echo "wrote docs/sprite-sheet.png, background-layers.png, large-designs.png, density-crops.png"

# The pieces a player looks at, straight from the sheets at 1x (enlarged twice without
# smoothing) beside the same place on the 2x sheets: the ground, a cloud over it, the sparks
# and the debris, an option, and the bottoms of designs 7, 8 and 11 (the part on screen).
sheet_crop() {  # name, sheet (jiki1 or back01), width, height, left, top, [over the ground]
    local name="$1" sheet="$2" width="$3" height="$4" left="$5" top="$6" over="${7:-}" d
    for d in 1 2; do
        local file="$IMAGES/$sheet.png" scale=1 filter=(-filter point -resize 200%)
        [ "$d" = 2 ] && file="$IMAGES/$sheet@2x.png" scale=2 filter=()
        convert "$file" -crop "$((scale * width))x$((scale * height))+$((scale * left))+$((scale * top))" \
            +repage "$WORK/piece.png"
        if [ -n "$over" ]; then
            convert "$file" -crop "$((scale * width))x$((scale * height))+$((scale * left))+$((scale * (top - 1536)))" \
                +repage "$WORK/piece.png" -composite "$WORK/piece.png"
        else
            convert "$WORK/piece.png" -background "$GROUND" -flatten "$WORK/piece.png"
        fi
        convert "$WORK/piece.png" "${filter[@]}" "$WORK/$name-sheet-$d.png"
    done
    pieces+=(-label "$name, 1x" "$WORK/$name-sheet-1.png" -label "2x" "$WORK/$name-sheet-2.png")
}
pieces=()
sheet_crop ground back01 150 150 0 300
sheet_crop cloud back01 150 150 0 2061 over
sheet_crop sparks jiki1 48 16 62 84
sheet_crop debris jiki1 30 30 110 0
sheet_crop option jiki1 50 70 110 30
for t in 7 8 11; do
    cell_left=$((((t - 4) % 3) * 400))
    cell_top=$((400 + ((t - 4) / 3) * 800))
    sheet_crop "design $t" jiki1 300 300 $((cell_left + 50)) $((cell_top + 380))
done
montage "${pieces[@]}" -tile 4x -geometry 400x400+6+6 -background '#202020' -font DejaVu-Sans \
    -fill '#d0d0d0' -pointsize 14 "$DOCS/art-crops.png"
echo "wrote docs/art-crops.png"

# The README's frames and screenshot: the golden laps' player at density 1.
FRAMES=(50 700 3093 3800 9800 13750)
mkdir -p "$WORK/frames"
(cd "$BUILD" && ./gryvel-sim --frames $((${FRAMES[-1]} + 1)) --keys "$ROOT/tests/golden/lap-keys.txt" \
    --png "$(IFS=,; echo "${FRAMES[*]}")" --out "$WORK/frames" >/dev/null)
for step in "${FRAMES[@]}"; do cp "$WORK/frames/frame-$step.png" "$DOCS/frame-$step.png"; done
cp "$DOCS/frame-3093.png" "$DOCS/screenshot.png"

# A contact sheet of both rule sets across the lap, half size.
bash "$ROOT/scripts/contact-sheet.sh" "$WORK/contact.png" "$BUILD" >/dev/null
convert "$WORK/contact.png" -resize 50% "$DOCS/contact-sheet.png"
echo "wrote the README's frames, screenshot.png and contact-sheet.png"
