#!/usr/bin/env bash
# The headless runner's examples in README.md run as written: each `./gryvel-sim` line of the
# runner's section, from a build folder beside the project's examples/, exits 0 and gives its
# output (dump lines on standard output or in the file it redirects to, the PNG files it names).
# Usage: readme_examples.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
PROJECT="$(cd "$E2E_DIR/../.." && pwd)"

mapfile -t EXAMPLES < <(awk '/^## The headless runner/ { on = 1; next } /^## / { on = 0 }
    on && /^    \.\/gryvel-sim / { sub(/^    /, ""); sub(/[ \t]+#.*$/, ""); print }' "$PROJECT/README.md")
[ ${#EXAMPLES[@]} -ge 3 ] || fail "found only ${#EXAMPLES[@]} runner examples in README.md"

# A project folder as the README has it: build/ (the programs and assets) beside examples/.
mkdir -p "$WORK/project/build"
ln -s "$PROJECT/examples" "$WORK/project/examples"
ln -s "$BUILD/gryvel-sim" "$BUILD/images" "$BUILD/sound" "$WORK/project/build/"
cd "$WORK/project/build"
# The session the README records with `gryvel --record run.txt`: a key script is a recording.
cp "$PROJECT/examples/keys-weave.txt" run.txt

# The PNG files an example names: "DIR/frame-F.png" for each F of --png.
png_files() {
    local out frame
    out="$(sed -n 's/.*--out \([^ ]*\).*/\1/p' <<<"$1")"
    for frame in $(sed -n 's/.*--png \([0-9,]*\).*/\1/p' <<<"$1" | tr , ' '); do
        echo "$out/frame-$frame.png"
    done
}

for example in "${EXAMPLES[@]}"; do
    png_files "$example" | xargs -r rm -f
    code=0
    bash -c "$example" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || code=$?
    [ "$code" = 0 ] || fail "'$example' exited $code: $(head -c 500 "$WORK/stderr.txt")"
    if [[ "$example" == *--dump* ]]; then
        output="$WORK/stdout.txt"
        [[ "$example" =~ \>[[:space:]]*([^[:space:]]+) ]] && output="${BASH_REMATCH[1]}"
        lines="$(grep -c '^{"frame":' "$output" || true)"
        [ "$lines" -gt 0 ] || fail "'$example' dumped nothing"
        echo "ok: $example: $lines dump lines"
    fi
    if [[ "$example" == *--png* ]]; then
        for file in $(png_files "$example"); do
            [ -s "$file" ] || fail "'$example' did not write $file"
        done
        echo "ok: $example: wrote the frames"
    fi
    if [[ "$example" =~ --video[[:space:]]+([^[:space:]]+) ]]; then
        video="${BASH_REMATCH[1]}"
        frames="$(ffprobe -v error -select_streams v -count_frames -show_entries \
            stream=nb_read_frames -of csv=p=0 "$video")"
        [ "$frames" -gt 0 ] || fail "'$example' wrote no video frames"
        echo "ok: $example: $frames frames"
    fi
done
echo "PASS: ${#EXAMPLES[@]} runner examples from README.md"
