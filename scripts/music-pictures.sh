#!/usr/bin/env bash
# Draws a picture of each music track for docs/: its spectrogram (mono, up to 12 kHz) above the
# loudness over time (short-term, against -18 LUFS), from the MP3 files the build made.
#   bash scripts/music-pictures.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
for track in bgm01 bgm02 bgm03; do
    file="$BUILD/sound/$track.mp3"
    ffmpeg -nostdin -loglevel error -y -i "$file" \
        -lavfi "aformat=channel_layouts=mono,aresample=24000,showspectrumpic=s=1000x300:legend=1:scale=log" "$WORK/spectrum.png"
    # The meter's graph runs right to left, 100 ms a column: the last frame holds the whole track.
    ffmpeg -nostdin -loglevel error -y -i "$file" \
        -filter_complex "[0:a]ebur128=video=1:size=1280x480:meter=18:target=-18[v][a]" \
        -map "[v]" -update 1 -r 1 "$WORK/level.png" -map "[a]" -f null -
    convert "$WORK/spectrum.png" "$WORK/level.png" -background black -gravity center -append \
        -resize 1000x "$ROOT/docs/music-$track.png"
    echo "docs/music-$track.png"
done
