#!/usr/bin/env bash
# Draws the short-term loudness of a lap's music bus over time, as the runner mixes it, into
# docs/lap-music.png, with the track changes and the -30 and -26 LUFS lines; prints the lap's
# music figures (tests/e2e/lap_music.py). Give the data file of an earlier run (its --plot
# output) to draw it under the new one for comparison.
#   bash scripts/lap-music-picture.sh [BUILD_DIR] [EARLIER.dat]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
EARLIER="${2:-}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
command -v gnuplot >/dev/null || { echo "needs gnuplot (Debian's gnuplot-nox)" >&2; exit 1; }
(cd "${LAP_FOLDER:-$BUILD}" && "$BUILD/gryvel-sim" --frames 14320 --audio "$WORK/music.wav" --audio-bus music \
    --cues "$WORK/cues.txt")
python3 "$ROOT/tests/e2e/lap_music.py" "$WORK/music.wav" "$WORK/cues.txt" "${LAP_FOLDER:-$BUILD}/sound" \
    --plot "$WORK/now.dat"
marks=""
while read -r step name; do
    case "$name" in bgm*)
        t="$(awk -v s="$step" 'BEGIN { printf "%.1f", s * 0.033 }')"
        marks="$marks set arrow from $t, graph 0 to $t, graph 1 nohead lc rgb '#888888' dt 2;"
        marks="$marks set label '$name' at $t, graph 0.97 offset 0.3,0 tc rgb '#444444' font ',9';"
        ;;
    esac
done <"$WORK/cues.txt"
plots="'$WORK/now.dat' with lines lw 1.5 lc rgb '#c0392b' title 'now'"
if [ -n "$EARLIER" ]; then
    plots="'$EARLIER' with lines lw 1 lc rgb '#9aa5b1' title 'before', $plots"
fi
gnuplot <<GP
set terminal pngcairo size 1600,420 font 'DejaVu Sans,10'
set output '$ROOT/docs/lap-music.png'
set title "A lap's music bus: short-term loudness (3 s window)"
set xlabel 'seconds into the lap'
set ylabel 'LUFS'
set xrange [0:478]
set yrange [-60:-8]
set grid ytics lc rgb '#dddddd'
set key bottom right
$marks
set arrow from 0,-30 to 478,-30 nohead lc rgb '#2e86c1' dt 3
set arrow from 0,-26 to 478,-26 nohead lc rgb '#27ae60' dt 3
plot $plots
GP
echo "docs/lap-music.png"
