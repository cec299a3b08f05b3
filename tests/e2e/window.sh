#!/usr/bin/env bash
# The real game in a real X server: its window, what it draws, keys, the music it plays and a
# real close.
# Usage: window.sh BUILD_DIR (the folder holding gryvel and the generated images/ and sound/).
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"

start_x
cd "$BUILD"
# SDL's disk driver records the mixed output, so the test hears what a player would.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" GRYVEL_TRACE="$WORK/trace.txt" ./gryvel \
    >"$WORK/out.txt" 2>&1 &
GAME=$!
WIN="$(wait_window '^KESTRIVAN MORVALENT$')"

geometry="$(xdotool getwindowgeometry "$WIN")"
echo "$geometry"
grep -q 'Geometry: 600x720' <<<"$geometry" || fail "window is not 600 x 720: $geometry"
# No window manager here: no frames, so the window is centred on the 1280 x 1024 screen.
grep -q 'Position: 340,152' <<<"$geometry" || fail "window is not centred: $geometry"
xprop -id "$WIN" WM_CLASS | grep -q '"gryvel"' || fail "wrong window class"
xprop -id "$WIN" WM_NORMAL_HINTS | grep -q 'program specified minimum size: 600 by 720' ||
    fail "window is resizable"

# The lap opens under the cover picture for 100 steps; then the stage shows. The steps come from
# the trace: a busy machine only makes them come later.
for _ in $(seq 1 600); do
    [ "$(awk '/^paint/ { c = $4 } END { print c + 0 }' "$WORK/trace.txt")" -ge 130 ] && break
    sleep 0.1
done
screenshot "$WIN" "$WORK/start.png"
read -r width height mean distinct < <(png_stats "$WORK/start.png")
echo "screenshot ${width}x${height}, mean brightness $mean, $distinct colours"
[ "$width" = 600 ] && [ "$height" = 720 ] || fail "screenshot is ${width}x${height}"
python3 -c "import sys; sys.exit(0 if 5 < $mean < 120 and $distinct > 200 else 1)" ||
    fail "the stage is not drawn (mean $mean, $distinct colours)"
python3 "$E2E_DIR/fighter_probe.py" "$WORK/start.png" >"$WORK/before.txt" ||
    fail "no fighter in the first screenshot"
echo "before: $(cat "$WORK/before.txt")"

# Move left in short presses until the fighter has moved well left: a loaded machine steps
# slower, so look after each press rather than after a fixed time, and stop short of the wall.
read -r x0 _ _ <"$WORK/before.txt"
x1="$x0"
for _ in $(seq 1 30); do
    xdotool keydown --window "$WIN" Left
    sleep 0.3
    xdotool keyup --window "$WIN" Left
    screenshot "$WIN" "$WORK/left.png"
    python3 "$E2E_DIR/fighter_probe.py" "$WORK/left.png" >"$WORK/left.txt" || continue
    read -r x1 _ _ <"$WORK/left.txt"
    [ "$x1" -lt $((x0 - 100)) ] && break
done
echo "moved: $x0 -> $x1"
python3 -c "import sys; sys.exit(0 if $x1 < $x0 - 100 else 1)" || fail "the fighter did not move left"
# The move is judged on the screenshots above: once shots fly, bursts near the fighter can
# shift the pods' centre in the next ones.
# A press released before the next step is never seen: hold space across several steps and
# look while it is held.
# A loaded machine (a sanitizer build beside another test) may take a while to step: look a
# few times while the volley climbs.
xdotool keydown --window "$WIN" space
pairs=0
for _ in $(seq 1 50); do
    # A held key fires once: let go and press again, so that each look finds a fresh volley
    # however long the last screenshot took.
    xdotool keyup --window "$WIN" space keydown --window "$WIN" space
    sleep 0.2
    screenshot "$WIN" "$WORK/moved.png"
    # A burst or a bright laser over the pods can hide them in one screenshot: look again.
    python3 "$E2E_DIR/fighter_probe.py" "$WORK/moved.png" >"$WORK/probe.txt" || continue
    cp "$WORK/probe.txt" "$WORK/after.txt"
    read -r _ _ pairs <"$WORK/after.txt"
    [ "$pairs" -gt 0 ] && break
done
xdotool keyup --window "$WIN" space
cp "$WORK/moved.png" "$BUILD/e2e-window-moved.png"  # for a look when the shots are not found
[ -s "$WORK/after.txt" ] || fail "no fighter in any screenshot while firing"
echo "after: $(cat "$WORK/after.txt")"
[ "$pairs" -gt 0 ] || fail "no pair of green shot lines above the fighter"

xdotool windowclose "$WIN"
wait_exit "$GAME" 10
code="$EXIT_CODE"
cat "$WORK/out.txt"
[ "$code" = 0 ] || fail "exit code $code after closing the window"

# The first track starts on its cue's step, as the runner plays it, and plays on; before it,
# silence. The step is the trace's (a busy machine makes the step come later, not other).
(./gryvel-sim --frames 100 --cues "$WORK/cues.txt") || fail "gryvel-sim --cues failed"
cue="$(awk '$2 == "bgm001" { print $1; exit }' "$WORK/cues.txt")"
played="$(sed -n 's/^music bgm001 at step \([0-9]*\).*/\1/p' "$WORK/trace.txt" | head -n 1)"
echo "the opening's cue: step $cue in the runner, step $played in the window"
[ -n "$played" ] && [ "$played" = "$cue" ] || fail "the opening played at step '$played', not $cue"
python3 - "$WORK/audio.raw" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
rate = 44100 * 2  # stereo
loud = [i for i, s in enumerate(samples) if abs(s) > 500]
assert loud, "the recording is silent"
start = loud[0] / rate
total = len(samples) / rate
after = samples[loud[0]:loud[0] + 3 * rate]  # the opening bars fade in
energy = sum(abs(s) for s in after) / len(after)
print(f"audio: {total:.1f} s recorded, music from {start:.2f} s, mean level {energy:.0f} after")
assert start > 0.05, "no silence before the music"
assert energy > 150, "the music is too quiet"
PY
echo "PASS: window, stage, keys, music and close"
