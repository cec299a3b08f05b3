#!/usr/bin/env bash
# Measures the game's sound as the player hears it, for judging music and effects changes:
# each track's duration, integrated loudness, loudness range, true peak, share of energy at
# 60-250 Hz, 250 Hz-2 kHz and 2-6 kHz, left/right correlation, and the largest likeness of a
# melody bar to the bar eight later (scripts/bar_similarity.py; below 0.98 means the phrases
# do not loop); the explosion's and the lock-on sound's shape, and the music's top octave
# (tests/e2e/sound_check.py); how they carry on small speakers, the low-mid pile-up, the lock-on's
# spectrum lines and the bed under the opening (scripts/audio_figures.py, which needs
# python3-scipy); the audio the page downloads; then two laps mixed offline by the headless runner (all, music
# alone, effects alone): true peak, samples at or over full scale, the music-to-effects loudness
# difference, the explosions' first 150 ms over the music, and the music bus over time: its
# quiet stretches, its track changes and how soon each track gets going
# (tests/e2e/lap_music.py).
#   bash scripts/measure-audio.sh [BUILD_DIR]
# LAP_FOLDER=DIR measures the sound/ in DIR (as `gryvel-assets --sounds DIR` makes it) instead
# of the build's.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
FOLDER="$(cd "${LAP_FOLDER:-$BUILD}" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

loudness() {  # file -> "integrated true-peak"
    ffmpeg -nostdin -hide_banner -nostats -i "$1" -af ebur128=peak=true -f null - 2>&1 |
        sed -n '/Summary/,$p' | awk '/ I:/ { i = $2 } /Peak:/ { p = $2 } END { print i, p }'
}
band_energy() {  # file, filter -> mean square
    ffmpeg -nostdin -hide_banner -i "$1" -af "$2,astats=metadata=0:reset=0" -f null - 2>&1 |
        awk '/Overall/ { o = 1 } o && /RMS level dB/ { print 10 ^ ($NF / 10); exit }'
}

while read -r track bar_seconds melody_bars; do
    file="$FOLDER/sound/$track.mp3"
    read -r integrated peak < <(loudness "$file")
    all="$(band_energy "$file" anull)"
    low="$(band_energy "$file" "highpass=f=60:poles=2,lowpass=f=250:poles=2")"
    mid="$(band_energy "$file" "highpass=f=250:poles=2,lowpass=f=2000:poles=2")"
    high="$(band_energy "$file" "highpass=f=2000:poles=2,lowpass=f=6000:poles=2")"
    range="$(ffmpeg -nostdin -hide_banner -nostats -i "$file" -af ebur128 -f null - 2>&1 |
        sed -n '/Summary/,$p' | awk '/LRA:/ { print $2; exit }')"
    ffmpeg -nostdin -loglevel error -i "$file" -f s16le -ac 2 -ar 44100 "$WORK/$track.raw"
    python3 - "$WORK/$track.raw" "$track" "$integrated" "$peak" "$all" "$low" "$high" "$mid" \
        "$range" <<'PY'
import array, math, sys
path, name, integrated, peak, total, low, high, mid, loudness_range = sys.argv[1:]
s = array.array("h", open(path, "rb").read())
left, right = s[0::2], s[1::2]
lr = sum(a * b for a, b in zip(left, right))
ll = sum(a * a for a in left) or 1
rr = sum(b * b for b in right) or 1
print(f"{name}: {len(left) / 44100:.1f} s, {integrated} LUFS, loudness range {loudness_range} LU, "
      f"true peak {peak} dBTP, 60-250 Hz {100 * float(low) / float(total):.0f} %, "
      f"250 Hz-2 kHz {100 * float(mid) / float(total):.0f} %, "
      f"2-6 kHz {100 * float(high) / float(total):.0f} %, L/R correlation {lr / math.sqrt(ll * rr):.3f}")
PY
    ffmpeg -nostdin -loglevel error -i "$file" -f s16le -ac 1 -ar 22050 "$WORK/$track.mono"
    # shellcheck disable=SC2086 # the melody bars are one argument each
    echo "$track: largest bar-to-bar+8 likeness in the melody:" \
        "$(python3 "$ROOT/scripts/bar_similarity.py" "$WORK/$track.mono" "$bar_seconds" $melody_bars)"
done < <("$BUILD/gryvel-assets" --music-plan)

for sound in bom2 Loc2; do
    ffmpeg -nostdin -loglevel error -i "$FOLDER/sound/$sound.mp3" -f s16le -ac 2 -ar 44100 \
        "$WORK/$sound.raw"
done
/usr/bin/python3 "$ROOT/tests/e2e/sound_check.py" "$WORK/bom2.raw" "$WORK/Loc2.raw" \
    "$WORK/bgm01.raw" "$WORK/bgm02.raw" "$WORK/bgm03.raw" || true
/usr/bin/python3 "$ROOT/scripts/audio_figures.py" "$WORK"
mp3s=("$FOLDER"/sound/*.mp3)
echo "the page's audio download: $(cat "${mp3s[@]}" | wc -c) bytes in ${#mp3s[@]} files"

cd "$FOLDER"
for bus in all music effects; do
    "$BUILD/gryvel-sim" --frames 28600 --keys "$ROOT/tests/golden/lap-keys.txt" --audio "$WORK/$bus.wav" \
        --audio-bus "$bus" --cues "$WORK/cues.txt"
done
read -r all_i all_p < <(loudness "$WORK/all.wav")
read -r music_i _ < <(loudness "$WORK/music.wav")
read -r effects_i _ < <(loudness "$WORK/effects.wav")
python3 - "$WORK/all.wav" "$WORK/music.wav" "$WORK/effects.wav" "$WORK/cues.txt" \
    "$all_i" "$all_p" "$music_i" "$effects_i" <<'PY'
import array, math, sys
mix, music, effects, cues, integrated, peak, music_i, effects_i = sys.argv[1:]
def samples(path):
    data = open(path, "rb").read()
    return array.array("f", data[44:])
s = samples(mix)
overs = sum(1 for v in s if abs(v) >= 1.0)
print(f"two laps mixed: {integrated} LUFS, true peak {peak} dBTP, {overs} samples at or over full scale")
print(f"music {music_i} LUFS, effects {effects_i} LUFS: music {float(music_i) - float(effects_i):+.1f} LU over the effects")
m, e = samples(music), samples(effects)
def db(block):
    ms = sum(v * v for v in block) / max(1, len(block))
    return 10 * math.log10(ms) if ms > 0 else -120.0
rate = 44100
over = []
for line in open(cues):
    step, name = line.split()
    if name != "hit":
        continue
    f = round(int(step) * 0.033 * rate) * 2
    window = slice(f, f + int(0.15 * rate) * 2)
    over.append(db(e[window]) - db(m[window]))
over.sort()
print(f"explosions' first 150 ms over the music: median {over[len(over) // 2]:+.1f} dB "
      f"(10th percentile {over[len(over) // 10]:+.1f}, 90th {over[9 * len(over) // 10]:+.1f}; {len(over)} explosions)")
PY
python3 "$ROOT/tests/e2e/lap_music.py" "$WORK/music.wav" "$WORK/cues.txt" "$FOLDER/sound"
