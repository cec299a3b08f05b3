#!/usr/bin/env bash
# The asset generator: the same bytes on every run, and sounds of the intended length,
# loudness, loudness range and peak, without clicks (measured with ffmpeg on the real MP3
# files); the music with no hole in a lap, and the last track's coda far under the next lap's
# opening.
# Usage: assets.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"

# Options answer at once, as the game's own programs do; nothing is built for them.
cd "$WORK"
while IFS='|' read -r option code words; do
    status=0
    "$BUILD/gryvel-assets" $option >"$WORK/out.txt" 2>&1 || status=$?
    [ "$status" = "$code" ] && grep -qF -- "$words" "$WORK/out.txt" ||
        fail "gryvel-assets $option: exit $status, $(cat "$WORK/out.txt")"
    [ -z "$(ls -A "$WORK" | grep -v out.txt)" ] || fail "gryvel-assets $option made $(ls -A "$WORK")"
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

# name, shortest and longest duration in seconds, loudness target (or - when too short to gate),
# least loudness range in LU (or -)
while read -r name shortest longest lufs range; do
    file="$WORK/one/sound/$name"
    summary="$(ffmpeg -nostdin -hide_banner -nostats -i "$file" -af ebur128=peak=sample -f null - 2>&1 |
        sed -n '/Summary/,$p')"
    integrated="$(grep -E '^\s+I:' <<<"$summary" | awk '{print $2}')"
    lra="$(grep -E '^\s+LRA:' <<<"$summary" | awk '{print $2}')"
    peak="$(grep -E '^\s+Peak:' <<<"$summary" | awk '{print $2}')"
    ffmpeg -nostdin -hide_banner -loglevel error -i "$file" -f s16le -ac 2 -ar 44100 "$WORK/$name.raw"
    python3 - "$WORK/$name.raw" "$name" "$shortest" "$longest" "$lufs" "$integrated" "$peak" \
        "$range" "$lra" <<'PY'
import array, sys
path, name, shortest, longest, lufs, integrated, peak, range_, lra = sys.argv[1:]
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
    assert abs(float(integrated) - float(lufs)) <= 1.0, f"{name} is {integrated} LUFS"
if range_ != "-":
    assert float(lra) >= float(range_), f"{name}'s loudness range is {lra} LU"
PY
done <<'LIST'
bgm01.mp3 80 82.2 -18 5
bgm02.mp3 80 82.6 -18 5
bgm03.mp3 82 82.6 -18 5
bom2.mp3 0.3 1.0 -22.5 -
SHOT.mp3 0.05 0.5 - -
Loc2.mp3 0.005 0.1 - -
LIST

# The lock-on sound restarts every step while an enemy is in the sight: it must be a tick, at
# most 15 ms above -50 dBFS, not a tone, and heard over the music: a peak over -24 dBFS.
python3 - "$WORK/Loc2.mp3.raw" <<'PY'
import array, math, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
floor = 32768 * 10 ** (-50 / 20)
loud = [i // 2 for i, s in enumerate(samples) if abs(s) > floor]
span_ms = (loud[-1] - loud[0] + 1) / 44.1 if loud else 0
peak = 20 * math.log10(max(abs(s) for s in samples) / 32768)
print(f"Loc2.mp3: {span_ms:.1f} ms above -50 dBFS, peak {peak:.1f} dBFS")
assert 0 < span_ms <= 15, f"the lock-on tick sounds for {span_ms:.1f} ms"
assert peak >= -24, f"the lock-on tick peaks at {peak:.1f} dBFS"
PY

# The middle track has a middle: a quarter of its energy or more between 250 Hz and 2 kHz.
band() {  # file, filter -> mean square
    ffmpeg -nostdin -hide_banner -i "$1" -af "$2,astats=metadata=0:reset=0" -f null - 2>&1 |
        awk '/Overall/ { o = 1 } o && /RMS level dB/ { print 10 ^ ($NF / 10); exit }'
}
mid="$(python3 -c "print(round(100 * $(band "$WORK/one/sound/bgm02.mp3" "highpass=f=250:poles=2,lowpass=f=2000:poles=2") / $(band "$WORK/one/sound/bgm02.mp3" anull)))")"
echo "bgm02.mp3: $mid % of its energy between 250 Hz and 2 kHz"
[ "$mid" -ge 25 ] || fail "bgm02 has $mid % of its energy between 250 Hz and 2 kHz"

# No hole in a lap's music, and no clash where the lap starts again: the lap's music bus, as
# the runner mixes it, is never silent (under -60 dBFS) for more than 3 s, and the last track's
# coda, which plays on under the next lap's opening, stays 24 dB or more under that opening.
(cd "$WORK/one" && "$BUILD/gryvel-sim" --frames 14320 --audio "$WORK/music.wav" --audio-bus music)
short_term() {  # file start seconds -> the highest short-term loudness after its first 3 s
    ffmpeg -nostdin -ss "$2" -t "$3" -i "$1" -af ebur128=metadata=1,ametadata=print:key=lavfi.r128.S \
        -f null - 2>&1 | grep -a "r128.S=" | sed 's/.*=//' | awk 'NR > 30 && (m == "" || $1 > m) { m = $1 } END { print m }'
}
opening="$(short_term "$WORK/one/sound/bgm01.mp3" 0 8)"
coda="$(short_term "$WORK/one/sound/bgm03.mp3" 59.7 22.8)"
# The RMS level of each 100 ms of the lap's music, then the longest run under -60 dBFS.
longest="$(ffmpeg -nostdin -i "$WORK/music.wav" \
    -af asetnsamples=4410,astats=metadata=1:reset=1,ametadata=print:key=lavfi.astats.Overall.RMS_level \
    -f null - 2>&1 | grep -a "RMS_level=" | sed 's/.*=//' |
    awk '{ run = ($1 == "-inf" || $1 < -60) ? run + 1 : 0; if (run > m) m = run } END { print m + 0 }')"
python3 - "$longest" "$opening" "$coda" <<'PY' || fail "the music has a hole or clashes"
import sys
longest, opening, coda = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
print(f"a lap's music: longest silence {longest / 10:.1f} s; the coda's loudest {coda:.1f} LUFS, "
      f"{opening - coda:.1f} dB under the opening's loudest ({opening:.1f} LUFS)")
assert longest <= 30, "a hole of more than 3 s"
assert opening - coda >= 24, "the coda is too loud for the next lap's opening"
PY
# The enemy fire reads against the ground as drawn: the front layer over the back layer.
convert "$WORK/one/images/back01.png" -crop 600x768+0+0 -depth 8 "rgba:$WORK/back.rgba"
convert "$WORK/one/images/back01.png" -crop 600x768+0+1536 -depth 8 "rgba:$WORK/front.rgba"
python3 "$(dirname "$0")/background_contrast.py" "$WORK/back.rgba" "$WORK/front.rgba"

echo "PASS: assets"
