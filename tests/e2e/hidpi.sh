#!/usr/bin/env bash
# A desktop scaled 2x: Weston (nested in Xvfb, output scale 2) with SDL on Wayland. The window
# keeps its 600 x 720 size while the game draws 1200 x 1440 pixels; the game itself is
# unchanged, which the runner shows by dumping the same run at both densities.
# Usage: hidpi.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
command -v weston >/dev/null || fail "weston is not installed"

start_x
export XDG_RUNTIME_DIR="$WORK/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --use-pixman --width=1400 --height=1600 --scale=2 \
    --socket=gryvel-test --no-config --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON=$!
trap 'kill $WESTON 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 50); do [ -e "$XDG_RUNTIME_DIR/gryvel-test" ] && break; sleep 0.1; done
[ -e "$XDG_RUNTIME_DIR/gryvel-test" ] || fail "weston did not start: $(cat "$WORK/weston.log")"

# Here the frames reach the screen through Mesa's GL, whose driver is unloaded at exit: a leak
# checker cannot name what it leaves behind, so this run alone goes without one (the other tests
# check the game's own memory).
(cd "$BUILD" && env -u DISPLAY WAYLAND_DISPLAY=gryvel-test SDL_VIDEODRIVER=wayland \
    SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/trace.txt" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" ./gryvel) >"$WORK/out.txt" 2>&1 &
GAME=$!
for _ in $(seq 1 100); do grep -q '^device resources made' "$WORK/trace.txt" 2>/dev/null && break; sleep 0.1; done
made="$(grep '^device resources made' "$WORK/trace.txt" | head -n 1)"
echo "$made"
[ "$made" = "device resources made: 1200 x 1440 pixels" ] ||
    fail "not drawn at the screen's density: '$made'; output: $(cat "$WORK/out.txt")"
# The paints go on (the steps from the trace; a busy machine only makes them come later).
for _ in $(seq 1 600); do
    [ "$(grep -c '^paint' "$WORK/trace.txt")" -gt 20 ] && break
    kill -0 "$GAME" 2>/dev/null || break
    sleep 0.1
done
paints="$(grep -c '^paint' "$WORK/trace.txt")"
[ "$paints" -gt 20 ] || fail "only $paints paints in 60 s"
# The 2x sheets come when the store's thread has made them: later in a sanitizer build, whose
# frames leave that thread less of the two cores.
for _ in $(seq 1 300); do
    grep -q '^drawing from the density 2 sheets at density 2' "$WORK/trace.txt" && break
    sleep 0.1
done
/usr/bin/import -window root -depth 8 "png24:$BUILD/e2e-hidpi.png" || true  # Weston's window
kill -TERM "$GAME"
wait_exit "$GAME" 15
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after SIGTERM"
echo "ok: $paints paints at 1200 x 1440 under a 2x Wayland output, exit 0"

# The 2x sheets are read off the frame: the first frames draw from the 1x sheets, scaled, and
# the 2x ones take over once made; no step waits for them (the 2.4 s that reading them in a
# step took fails this, even in a sanitizer build; the benchmark holds the timing figures).
fallback="$(awk '/^drawing from the density 1 sheets at density 2/ { print NR; exit }' "$WORK/trace.txt")"
own="$(awk '/^drawing from the density 2 sheets at density 2/ { print NR; exit }' "$WORK/trace.txt")"
# A sanitizer build on a loaded machine draws those first frames slowly enough that the
# density governor may come down before the 2x sheets are made: then they are never used.
dropped="$(awk '/^drawing density 2 -> / { print NR; exit }' "$WORK/trace.txt")"
if [ -z "$own" ] && [ -n "$dropped" ] && [ -n "$fallback" ] && [ "$fallback" -lt "$dropped" ]; then
    echo "ok: the governor lowered the density before the 2x sheets were made: $(sed -n "${dropped}p" "$WORK/trace.txt")"
else
    [ -n "$fallback" ] && [ -n "$own" ] && [ "$fallback" -lt "$own" ] ||
        fail "the start did not draw from the 1x sheets until the 2x ones were made: $(grep '^drawing' "$WORK/trace.txt")"
fi
longest="$(awk '/^paint/ && n < 60 {
    n++; for (i = 1; i < NF; i++) if ($i == "drew" && $(i + 1) > m) m = $(i + 1)
} END { print m + 0 }' "$WORK/trace.txt")"
awk -v m="$longest" 'BEGIN { exit !(m < 1000) }' || fail "a step took $longest ms at the start"
echo "ok: no step waited for the 2x sheets at the start: $(grep -m1 '^sheets for density 2 made' "$WORK/trace.txt"); longest of the first 60 steps $longest ms"

# A named pipe in place of a 2x sheet: read, it would wait for ever for a writer. The game
# warns once, naming it, and draws the 1x art at density 2 without a pause.
fresh_copy
rm "$WORK/game/images/jiki1@2x.png"
mkfifo "$WORK/game/images/jiki1@2x.png"
: >"$WORK/trace.txt"
(cd "$WORK/game" && env -u DISPLAY WAYLAND_DISPLAY=gryvel-test SDL_VIDEODRIVER=wayland \
    SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/trace.txt" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$BUILD/gryvel") >"$WORK/out.txt" 2>&1 &
GAME=$!
for _ in $(seq 1 100); do [ "$(grep -c '^paint' "$WORK/trace.txt" 2>/dev/null)" -gt 20 ] && break; sleep 0.1; done
[ "$(grep -c '^paint' "$WORK/trace.txt")" -gt 20 ] || fail "a named 2x pipe: the game does not step: $(cat "$WORK/out.txt")"
# The 2x sheets are read on the sheet store's thread, the background first: the warning comes
# once it reaches the pipe, while the game plays on.
pipe_warning="warning: images/jiki1@2x.png: is a named pipe, not a file; drawing the 1x picture"
for _ in $(seq 1 300); do grep -q "$pipe_warning" "$WORK/out.txt" && break; sleep 0.1; done
grep -q "$pipe_warning" "$WORK/out.txt" || fail "a named 2x pipe: no warning: $(cat "$WORK/out.txt")"
kill -TERM "$GAME"
wait_exit "$GAME" 15
echo "ok: a named pipe as the 2x sprite sheet: $(grep -c warning "$WORK/out.txt") warning, the game stepped at density 2"
(cd "$WORK/game" && timeout 60 "$BUILD/gryvel-sim" --frames 3 --png 2 --density 2 --out "$WORK") \
    >"$WORK/out.txt" 2>&1 || fail "gryvel-sim with a named 2x pipe: $(cat "$WORK/out.txt")"
grep -q "jiki1@2x.png: is a named pipe" "$WORK/out.txt" || fail "gryvel-sim: no warning for the pipe"
echo "ok: gryvel-sim --density 2 with the pipe: the 1x art and one warning"

# The runner renders the same steps at density 1 and 2: the dumps are identical, byte for byte,
# and the frames have 600 x 720 and 1200 x 1440 pixels.
cd "$BUILD"
one="$(./gryvel-sim --frames 400 --soak --dump all | sha256sum)"
two="$(./gryvel-sim --frames 400 --soak --density 2 --dump all | sha256sum)"
[ "$one" = "$two" ] || fail "the dumps differ between densities"
./gryvel-sim --frames 201 --density 2 --png 200 --out "$WORK" >/dev/null
read -r width height _ _ < <(png_stats "$WORK/frame-200.png")
[ "$width" = 1200 ] && [ "$height" = 1440 ] || fail "density 2 frame is ${width}x${height}"
echo "ok: dumps identical at densities 1 and 2 (${one%% *}), frame ${width}x${height}"
