#!/usr/bin/env bash
# The asset generator: the same bytes on every run, and sounds of the intended length,
# loudness, loudness range and peak, without clicks (measured with ffmpeg on the real MP3
# files), encoded without losing the top octave; a crunch for the explosion and an even purr for
# the lock-on; and music in every second of a lap.
# Usage: assets.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"

# Options answer at once, as the game's own programs do; nothing is built for them.
cd "$WORK"
while IFS='|' read -r option code words; do
    status=0
    # shellcheck disable=SC2086  # the option and its value, as words
    "$BUILD/gryvel-assets" $option >"$WORK/out.txt" 2>&1 || status=$?
    [ "$status" = "$code" ] && grep -qF -- "$words" "$WORK/out.txt" ||
        fail "gryvel-assets $option: exit $status, $(cat "$WORK/out.txt")"
    [ -z "$(find "$WORK" -mindepth 1 -maxdepth 1 ! -name out.txt)" ] ||
        fail "gryvel-assets $option made $(ls -A "$WORK")"
    echo "ok: gryvel-assets $option: exit $status, $(head -n 1 "$WORK/out.txt")"
done <<'CASES'
--help|0|Usage: gryvel-assets OUTPUT_FOLDER
--version|0|gryvel-assets 0.1.0
--bogus|2|unknown option '--bogus'
one two|2|give one output folder, or one option
CASES
rm -f "$WORK/out.txt"
cd - >/dev/null

"$BUILD/gryvel-assets" "$WORK/one"
"$BUILD/gryvel-assets" "$WORK/two"
# (povray/ holds the scenes and POV-Ray's own files, time-stamped; nothing in it is shipped)
diff -r --exclude=povray "$WORK/one" "$WORK/two" >/dev/null || fail "two runs of the generator differ"
for f in images/back01.png images/jiki1.png images/back01@2x.png images/jiki1@2x.png \
    sound/bgm01.mp3 sound/Loc2.mp3; do
    cmp -s "$WORK/one/$f" "$BUILD/$f" || fail "$f differs from the build's copy"
done
echo "ok: the generator writes the same bytes on every run"

# name, shortest and longest duration in seconds, loudness target (or - when too short to gate)
# and how far from it, least loudness range in LU (or -)
while read -r name shortest longest lufs within range; do
    file="$WORK/one/sound/$name"
    summary="$(ffmpeg -nostdin -hide_banner -nostats -i "$file" -af ebur128=peak=sample -f null - 2>&1 |
        sed -n '/Summary/,$p')"
    integrated="$(grep -E '^\s+I:' <<<"$summary" | awk '{print $2}')"
    lra="$(grep -E '^\s+LRA:' <<<"$summary" | awk '{print $2}')"
    peak="$(grep -E '^\s+Peak:' <<<"$summary" | awk '{print $2}')"
    ffmpeg -nostdin -hide_banner -loglevel error -i "$file" -f s16le -ac 2 -ar 44100 "$WORK/$name.raw"
    python3 - "$WORK/$name.raw" "$name" "$shortest" "$longest" "$lufs" "$within" "$integrated" \
        "$peak" "$range" "$lra" <<'PY'
import array, sys
path, name, shortest, longest, lufs, within, integrated, peak, range_, lra = sys.argv[1:]
samples = array.array("h", open(path, "rb").read())
seconds = len(samples) / 2 / 44100
edge = 4  # the first and last 0.1 ms: a sound that starts or stops at full level clicks
start = max(abs(s) for s in samples[:edge * 2]) / 32768
end = max(abs(s) for s in samples[-edge * 2:]) / 32768
print(f"{name}: {seconds:.2f} s, {integrated} LUFS, loudness range {lra} LU, "
      f"sample peak {peak} dBFS, first/last 0.1 ms peak {start:.4f}/{end:.4f}")
assert float(shortest) <= seconds <= float(longest), f"{name} lasts {seconds:.2f} s"
assert float(peak) < -1.0, f"{name} peaks at {peak} dBFS"
assert start < 0.05 and end < 0.05, f"{name} clicks at an end"
if lufs != "-":
    assert abs(float(integrated) - float(lufs)) <= float(within), f"{name} is {integrated} LUFS"
if range_ != "-":
    assert float(lra) >= float(range_), f"{name}'s loudness range is {lra} LU"
PY
done <<'LIST'
bgm01.mp3 82.5 84 -18 0.5 3
bgm02.mp3 82.5 84 -18 0.5 3
bgm03.mp3 82.5 84 -18 0.5 3
bom2.mp3 0.3 1.0 -24.0 1.0 -
SHOT.mp3 0.05 0.5 - - -
Loc2.mp3 0.033 0.2 - - -
LIST

# The explosion and the lock-on sound, judged as the game plays them, and the music's top octave
# kept by the encoder (Debian's python3, which has numpy).
/usr/bin/python3 "$(dirname "$0")/sound_check.py" "$WORK/bom2.mp3.raw" "$WORK/Loc2.mp3.raw" \
    "$WORK/bgm01.mp3.raw" "$WORK/bgm02.mp3.raw" "$WORK/bgm03.mp3.raw" || fail "the sounds"

# The middle track has a middle: a quarter of its energy or more between 250 Hz and 2 kHz.
band() {  # file, filter -> mean square
    ffmpeg -nostdin -hide_banner -i "$1" -af "$2,astats=metadata=0:reset=0" -f null - 2>&1 |
        awk '/Overall/ { o = 1 } o && /RMS level dB/ { print 10 ^ ($NF / 10); exit }'
}
mid="$(python3 -c "print(round(100 * $(band "$WORK/one/sound/bgm02.mp3" "highpass=f=250:poles=2,lowpass=f=2000:poles=2") / $(band "$WORK/one/sound/bgm02.mp3" anull)))")"
echo "bgm02.mp3: $mid % of its energy between 250 Hz and 2 kHz"
[ "$mid" -ge 25 ] || fail "bgm02 has $mid % of its energy between 250 Hz and 2 kHz"

# Music in every second of a lap, as the runner mixes its music bus: the short-term loudness
# never under -30 LUFS for more than 4 s, no digital silence at a track change, and every track
# at -26 LUFS within its first 6 s.
(cd "$WORK/one" && "$BUILD/gryvel-sim" --frames 14320 --audio "$WORK/music.wav" --audio-bus music \
    --cues "$WORK/cues.txt")
python3 "$(dirname "$0")/lap_music.py" "$WORK/music.wav" "$WORK/cues.txt" "$WORK/one/sound" --check ||
    fail "the lap's music has a hole"
# The enemy fire reads against the ground as drawn: the front layer over the back layer.
convert "$WORK/one/images/back01.png" -crop 600x768+0+0 -depth 8 "rgba:$WORK/back.rgba"
convert "$WORK/one/images/back01.png" -crop 600x768+0+1536 -depth 8 "rgba:$WORK/front.rgba"
python3 "$(dirname "$0")/background_contrast.py" "$WORK/back.rgba" "$WORK/front.rgba"

echo "PASS: assets"
