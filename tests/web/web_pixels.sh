#!/usr/bin/env bash
# The web page draws the native game's pixels: headless Chromium runs the page's test mode
# (index.html?frames=N&density=D&rules=R&keys=F) and the frame it puts in #frame must have
# exactly the bytes of gryvel-sim --png of the same step, over a lap's chosen steps, both rule
# sets, densities 1 and 2. Prints the table of what was compared.
# Usage: web_pixels.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/serve.sh"
web_test_folders "$@"
serve_page "$WEB"
cp "$ROOT/tests/golden/lap-keys.txt" "$WEB/test-keys.txt"
trap 'rm -f "$WEB/test-keys.txt"; stop_page; cleanup' EXIT

# Step: what it shows. The frames run to the step and draw it.
STEPS=(0 200 3096 13750 14299)
declare -A WHAT=([0]="the cover" [200]="the first bursts" [3096]="the heaviest fire"
    [13750]="an ending text" [14299]="the closing cover")

printf '%-6s %-18s %-8s %-8s %s\n' step shows density rules frames
for rules in lockon shothit; do
    for density in 1 2; do
        list="$(IFS=,; echo "${STEPS[*]}")"
        mkdir -p "$WORK/native-$rules-$density"
        (cd "$NATIVE" && ./gryvel-sim --frames 14300 --png "$list" --density "$density" \
            --rules "$rules" --keys "$ROOT/tests/golden/lap-keys.txt" \
            --out "$WORK/native-$rules-$density") >/dev/null ||
            fail "gryvel-sim could not draw the steps at density $density, $rules"
        for step in "${STEPS[@]}"; do
            page="index.html?frames=$((step + 1))&density=$density&rules=$rules&keys=test-keys.txt"
            web_png="$WORK/web-$rules-$density-$step.png"
            page_frame "$page" "$web_png" || fail "the page gave no frame for $page"
            native_png="$WORK/native-$rules-$density/frame-$step.png"
            convert "$web_png" rgba:"$WORK/web.rgba"
            convert "$native_png" rgba:"$WORK/native.rgba"
            size="$(identify -format '%wx%h' "$web_png")"
            if cmp -s "$WORK/web.rgba" "$WORK/native.rgba"; then
                result="identical ($size)"
            else
                result="DIFFERENT: $(cmp -l "$WORK/web.rgba" "$WORK/native.rgba" | wc -l) bytes"
                fail "step $step, density $density, $rules: the page's frame differs from gryvel-sim's"
            fi
            printf '%-6s %-18s %-8s %-8s %s\n' "$step" "${WHAT[$step]}" "$density" "$rules" "$result"
        done
    done
done
