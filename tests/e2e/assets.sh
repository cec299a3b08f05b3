#!/usr/bin/env bash
# The asset generator: the same bytes on every run, and sounds of the intended length,
# loudness and peak, without clicks (measured with ffmpeg on the real MP3 files).
# Usage: assets.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"

"$BUILD/gryvel-assets" "$WORK/one"
"$BUILD/gryvel-assets" "$WORK/two"
diff -r "$WORK/one" "$WORK/two" >/dev/null || fail "two runs of the generator differ"
for f in images/back01.png images/jiki1.png sound/bgm01.mp3 sound/Loc2.mp3; do
    cmp -s "$WORK/one/$f" "$BUILD/$f" || fail "$f differs from the build's copy"
done
echo "ok: the generator writes the same bytes on every run"

# name, shortest and longest duration in seconds, loudness target (or - when too short to gate)
while read -r name shortest longest lufs; do
    file="$WORK/one/sound/$name"
    summary="$(ffmpeg -nostdin -hide_banner -nostats -i "$file" -af ebur128=peak=sample -f null - 2>&1 |
        sed -n '/Summary/,$p')"
    integrated="$(grep -E '^\s+I:' <<<"$summary" | awk '{print $2}')"
    peak="$(grep -E '^\s+Peak:' <<<"$summary" | awk '{print $2}')"
    ffmpeg -nostdin -hide_banner -loglevel error -i "$file" -f s16le -ac 2 -ar 44100 "$WORK/$name.raw"
    python3 - "$WORK/$name.raw" "$name" "$shortest" "$longest" "$lufs" "$integrated" "$peak" <<'PY'
import array, sys
path, name, shortest, longest, lufs, integrated, peak = sys.argv[1:]
samples = array.array("h", open(path, "rb").read())
seconds = len(samples) / 2 / 44100
edge = 4  # the first and last 0.1 ms: a sound that starts or stops at full level clicks
start = max(abs(s) for s in samples[:edge * 2]) / 32768
end = max(abs(s) for s in samples[-edge * 2:]) / 32768
print(f"{name}: {seconds:.2f} s, {integrated} LUFS, sample peak {peak} dBFS, "
      f"first/last 0.1 ms peak {start:.4f}/{end:.4f}")
assert float(shortest) <= seconds <= float(longest), f"{name} lasts {seconds:.2f} s"
assert float(peak) < -1.0, f"{name} peaks at {peak} dBFS"
assert start < 0.05 and end < 0.05, f"{name} clicks at an end"
if lufs != "-":
    assert abs(float(integrated) - float(lufs)) <= 1.0, f"{name} is {integrated} LUFS"
PY
done <<'LIST'
bgm01.mp3 80 82.6 -18
bgm02.mp3 80 82.6 -18
bgm03.mp3 50 59 -18
bom2.mp3 0.3 1.0 -26
SHOT.mp3 0.05 0.5 -
Loc2.mp3 0.005 0.1 -
LIST

# The lock-on sound restarts every step while an enemy is in the sight: it must be a tick, at
# most 15 ms above -50 dBFS, not a tone.
python3 - "$WORK/Loc2.mp3.raw" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
floor = 32768 * 10 ** (-50 / 20)
loud = [i // 2 for i, s in enumerate(samples) if abs(s) > floor]
span_ms = (loud[-1] - loud[0] + 1) / 44.1 if loud else 0
print(f"Loc2.mp3: {span_ms:.1f} ms above -50 dBFS")
assert 0 < span_ms <= 15, f"the lock-on tick sounds for {span_ms:.1f} ms"
PY
# The enemy fire reads against the ground as drawn: the front layer over the back layer.
convert "$WORK/one/images/back01.png" -crop 600x768+0+0 -depth 8 "rgba:$WORK/back.rgba"
convert "$WORK/one/images/back01.png" -crop 600x768+0+1536 -depth 8 "rgba:$WORK/front.rgba"
python3 "$(dirname "$0")/background_contrast.py" "$WORK/back.rgba" "$WORK/front.rgba"

echo "PASS: assets"
