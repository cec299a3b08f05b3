#!/usr/bin/env bash
# The desktop around the game, as a player meets it: --help and --version, pause (the clock
# held, the frame dimmed, Q quits with 0), F12 screenshots equal to the frame drawn, fullscreen
# on a 1920 x 1080 screen and back, volume and mute heard in the audio SDL's disk driver
# records, and the settings kept across a restart (a garbled file ignored with a warning).
# Usage: desktop.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
cd "$BUILD"

help="$(./gryvel --help)" || fail "--help failed"
grep -q -- "--fullscreen" <<<"$help" || fail "--help does not list --fullscreen"
[ "$(./gryvel --version)" = "gryvel 0.1.0" ] || fail "--version says $(./gryvel --version)"
[ "$(./gryvel-shothit --version)" = "gryvel-shothit 0.1.0" ] || fail "gryvel-shothit --version"
./gryvel-sim --help | grep -q -- "--density" || fail "gryvel-sim --help"
echo "ok: --help, --version, gryvel-sim --help"

export XDG_CONFIG_HOME="$WORK/config" HOME="$WORK/home"
mkdir -p "$HOME"
SETTINGS="$XDG_CONFIG_HOME/gryvel/settings.ini"
start_x -screen 0 1920x1080x24
# A window manager does what fullscreen asks of it (with none, SDL's request goes unanswered).
command -v openbox >/dev/null || fail "openbox is not installed"
openbox --sm-disable >/dev/null 2>&1 &
WM=$!
trap 'kill $WM 2>/dev/null || true; [ -n "${GRYVEL_E2E_KEEP:-}" ] || cleanup' EXIT
sleep 1

start_game() {  # extra arguments go to the game
    : >"$WORK/trace.txt"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" GRYVEL_TRACE="$WORK/trace.txt" \
        ./gryvel "$@" >"$WORK/out.txt" 2>&1 &
    GAME=$!
    WIN="$(wait_window '^KESTRIVAN MORVALENT$')"
}
paints() { grep -c '^paint' "$WORK/trace.txt" || true; }
wait_trace() {  # pattern, seconds[, how many such lines: 1 unless given]
    for _ in $(seq 1 $(($2 * 10))); do
        [ "$(grep -c "$1" "$WORK/trace.txt" || true)" -ge "${3:-1}" ] && return 0
        sleep 0.1
    done
    fail "no '$1' in the trace within $2 s: $(tail -n 5 "$WORK/trace.txt")"
}

start_game
grep -q "no settings in $SETTINGS yet" "$WORK/out.txt" || fail "no word on the missing settings"
[ "$(xprop -id "$WIN" _NET_WM_ICON | grep -c 'Icon (64 x 64)')" -ge 1 ] || fail "the window has no icon"
echo "ok: the window carries the game's 64 x 64 icon"
sleep 4  # past the opening cover
# Pause: no step while paused, none made up afterwards; the frame stays, dimmed.
xdotool key --window "$WIN" p
wait_trace '^paused' 5
held="$(paints)"
sleep 2
[ "$(paints)" = "$held" ] || fail "steps ran while paused: $held then $(paints)"
screenshot "$WIN" "$WORK/paused.png"
cp "$WORK/paused.png" "$BUILD/e2e-paused.png"
read -r _ _ mean _ < <(png_stats "$WORK/paused.png")
echo "ok: paused at paint $held, no step in 2 s, mean brightness $mean"
# F12 while paused saves the frame of the last step, without the caption: the same pixels the
# headless runner draws for that step (no game key was pressed, so the run is the same).
xdotool key --window "$WIN" F12
for _ in $(seq 1 50); do grep -q 'screenshot saved to' "$WORK/out.txt" && break; sleep 0.1; done
shot="$(sed -n 's/^gryvel: screenshot saved to //p' "$WORK/out.txt")"
[ -f "$shot" ] || fail "no screenshot: $(cat "$WORK/out.txt")"
case "$shot" in "$HOME"/gryvel-*.png) ;; *) fail "screenshot not in the home folder: $shot" ;; esac
mkdir -p "$WORK/sim"
./gryvel-sim --frames "$held" --png $((held - 1)) --out "$WORK/sim" >/dev/null
diff="$(compare -metric AE "$shot" "$WORK/sim/frame-$((held - 1)).png" null: 2>&1 || true)"
[ "$diff" = 0 ] || fail "the screenshot differs from the drawn frame in $diff pixels"
echo "ok: F12 wrote $(basename "$shot"), equal to step $((held - 1)) as drawn"
xdotool key --window "$WIN" p
wait_trace '^resumed' 5
sleep 1
[ "$(paints)" -gt "$held" ] || fail "no steps after resuming"
resumedClock="$(grep '^paint' "$WORK/trace.txt" | sed -n "$((held + 1))p")"
echo "ok: resumed with $resumedClock"

# Fullscreen on the 1920 x 1080 screen: the view is 900 x 1080, centred on black, and back.
xdotool key --window "$WIN" F11
wait_trace 'device resources made: 900 x 1080' 10
sleep 1
/usr/bin/import -window root -depth 8 "png24:$BUILD/e2e-fullscreen.png"
left="$(convert "$BUILD/e2e-fullscreen.png" -crop 505x1080+0+0 -format '%[fx:maxima]' info:)"
right="$(convert "$BUILD/e2e-fullscreen.png" -crop 900x1080+510+0 -format '%[fx:mean]' info:)"
echo "fullscreen: left bar brightest $left, view mean $right"
python3 -c "import sys; sys.exit(0 if float('$left') == 0 and float('$right') > 0.02 else 1)" ||
    fail "the view is not centred between black bars"
xdotool key --window "$WIN" F11
wait_trace 'device resources made: 600 x 720' 10
echo "ok: fullscreen at 900 x 1080 centred, and back to 600 x 720"

# Volume: five steps down (to 50 %), then mute; the recorded level follows.
sleep 2
mark() { stat -c %s "$WORK/audio.raw"; }
full="$(mark)"
sleep 2
for _ in 1 2 3 4 5; do xdotool key --window "$WIN" minus; done
wait_trace '^volume 50$' 5
half="$(mark)"
sleep 2
xdotool key --window "$WIN" m
wait_trace '^volume 50 muted' 5
muted="$(mark)"
sleep 2
end="$(mark)"
python3 - "$WORK/audio.raw" "$full" "$half" "$muted" "$end" <<'PY' || fail "the volume did not follow"
import array, math, sys
path, full, half, muted, end = sys.argv[1], *map(int, sys.argv[2:])
data = open(path, "rb").read()
def rms(a, b):
    s = array.array("h", data[a - a % 4 + 35280:b - b % 4])  # skip 200 ms after each change
    return math.sqrt(sum(v * v for v in s) / max(1, len(s)))
db = lambda v: 20 * math.log10(max(v, 1e-9) / 32768)
f, h, m = rms(full, half), rms(half, muted), rms(muted, end)
print(f"audio: full {db(f):.1f} dBFS, at 50 % {db(h):.1f} dBFS, muted {db(m):.1f} dBFS")
assert -12 < db(h) - db(f) < -2, "50 % is not about 6 dB down"
assert m < 2, "muted is not silent"
PY
grep -q '^volume = 50$' "$SETTINGS" && grep -q '^muted = true$' "$SETTINGS" ||
    fail "the settings were not saved: $(cat "$SETTINGS")"

# Q quits, but only while paused.
xdotool key --window "$WIN" q
sleep 1
kill -0 "$GAME" 2>/dev/null || fail "q quit while playing"
xdotool key --window "$WIN" Escape
wait_trace '^paused' 5 2
# The window is gone before xdotool sends the key's release: that error is expected.
xdotool key --window "$WIN" q 2>/dev/null || true
wait_exit "$GAME" 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after Q"
echo "ok: Q while paused quits with 0"

# The settings survive a restart; a garbled file is ignored with one warning.
start_game
wait_trace '^volume 50 muted' 5
kill -TERM "$GAME"  # as a session logout does
wait_exit "$GAME" 10
printf '[sound]\nvolume = loud\n' >"$SETTINGS"
start_game
wait_trace '^volume 100$' 5
grep -q "ignoring the settings in $SETTINGS (line 2: volume is a whole number" "$WORK/out.txt" ||
    fail "no warning for the garbled file: $(cat "$WORK/out.txt")"
kill -TERM "$GAME"  # as a session logout does
wait_exit "$GAME" 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok: settings kept across a restart; a garbled file ignored: $(grep ignoring "$WORK/out.txt")"
