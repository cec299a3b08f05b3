#!/usr/bin/env bash
# The real game in hostile surroundings, under Xvfb: every way out is clean, prompt and says
# what happened. Audio systems that cannot open (the game still starts, silently); SIGHUP while
# playing; SIGINT, SIGTERM and SIGKILL while a start-up message box is up (the box goes too);
# the X server dying under the game; a screen no renderer can draw on; standard output and
# error closed at the start; images smaller than
# the layouts read; fullscreen asked for where no window manager carries it out. Exit code 0
# in every case.
# Usage: hostile_env.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
GAME="$BUILD/gryvel"

now_ms() { date +%s%3N; }

# Starts the game in $WORK/game with extra environment "$@"; sets PID and WIN.
start_game() {
    (cd "$WORK/game" && env "$@" "$GAME") >"$WORK/out.txt" 2>&1 &
    PID=$!
    # Watching the game: one that ends before its window says what it printed.
    WIN="$(wait_game_window '^KESTRIVAN MORVALENT$' "$PID" "$WORK/out.txt" 40)" || exit 1
}

# Waits for the game to end within $2 seconds after the event of case $1; checks exit code 0.
expect_exit() {
    local name="$1" seconds="$2" since
    since="$(now_ms)"
    wait_exit "$PID" "$seconds"
    [ "$EXIT_CODE" = 0 ] || fail "$name: exit code $EXIT_CODE; output: $(cat "$WORK/out.txt")"
    ELAPSED_MS=$(($(now_ms) - since))
}

fresh_copy
start_x

# Audio systems that cannot open (a typo, a missing folder for the disk driver), or that may
# not run on this machine: the game says so, plays silently and runs, never the sound message.
while read -r name silent settings; do
    # shellcheck disable=SC2086  # the settings are words on purpose
    start_game SDL_AUDIODRIVER=$settings
    sleep 1
    kill -0 "$PID" 2>/dev/null || fail "$name: the game ended: $(cat "$WORK/out.txt")"
    xdotool windowclose "$WIN"
    expect_exit "$name" 15
    grep -q "サウンドファイル" "$WORK/out.txt" && fail "$name: the sound message was shown"
    if grep -q "playing silently" "$WORK/out.txt"; then
        echo "ok: $name: $(grep 'playing silently' "$WORK/out.txt"); the game ran"
    else
        [ "$silent" = maybe ] || fail "$name: no word of the silent fallback"
        echo "ok: $name: the audio system opened here; the game ran"
    fi
done <<EOF
pulseaudio maybe pulseaudio
pipewire maybe pipewire
alsa maybe alsa
typo must nosuchdriver
disk-into-missing-folder must disk SDL_DISKAUDIOFILE=$WORK/missing/out.raw
EOF

# Started with standard output and error closed (from a launcher that closes them): the game
# plays on as with them open, its warnings going nowhere, and a close ends it with 0. The
# steps from its trace, not the clock, show that it went on.
(cd "$WORK/game" && SDL_AUDIODRIVER=nosuchdriver GRYVEL_TRACE="$WORK/closed-trace.txt" \
    "$GAME" >&- 2>&-) &
PID=$!
WIN="$(wait_window '^KESTRIVAN MORVALENT$' 40)" || fail "no window with standard output and error closed"
for _ in $(seq 1 300); do
    paints="$(grep -c 'paint ' "$WORK/closed-trace.txt" 2>/dev/null || true)"
    [ "${paints:-0}" -ge 200 ] && break
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$PID" 2>/dev/null || fail "with standard output and error closed the game ended after $(grep -c 'paint ' "$WORK/closed-trace.txt") paints"
xdotool windowclose "$WIN"
expect_exit "standard output and error closed" 15
grep -q "signal" "$WORK/closed-trace.txt" && fail "closed standard error read as a stop signal"
echo "ok: standard output and error closed: $(grep -c 'paint ' "$WORK/closed-trace.txt") paints, a warning written nowhere, exit 0 on close"

# A closed terminal (SIGHUP) ends the game through its normal shutdown.
start_game SDL_AUDIODRIVER=dummy
sleep 1
kill -HUP "$PID"
expect_exit "SIGHUP" 5
echo "ok: SIGHUP while playing: exit 0 in $ELAPSED_MS ms"

# Signals while the start-up message box is up: the game ends and takes the box with it.
mkdir -p "$WORK/empty"
box_case() {  # signal
    local signal="$1"
    start_with_box
    kill "-$signal" "$PID"
    if [ "$signal" = KILL ]; then
        wait "$PID" 2>/dev/null || true
    else
        expect_exit "SIG$signal during the box" 5
    fi
    for _ in $(seq 1 50); do
        xwininfo -id "$BOX" >/dev/null 2>&1 || break
        sleep 0.1
    done
    xwininfo -id "$BOX" >/dev/null 2>&1 && fail "SIG$signal: the message box stayed on screen"
    echo "ok: SIG$signal while the message box is up: the game and its box are gone${ELAPSED_MS:+ (exit 0 in $ELAPSED_MS ms)}"
    ELAPSED_MS=""
}
box_case INT
box_case TERM
box_case KILL

# The X server dies under the game: it says so and ends with 0.
start_game SDL_AUDIODRIVER=dummy
sleep 1
kill -9 "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""
expect_exit "X server died" 5
grep -q "lost the display" "$WORK/out.txt" || fail "no word of the lost display: $(cat "$WORK/out.txt")"
echo "ok: X server killed: $(grep 'lost the display' "$WORK/out.txt"), exit 0 in $ELAPSED_MS ms"

# An 8-bit screen: no renderer can be made for it; the game says so and ends.
start_x -screen 0 1280x1024x8
(cd "$WORK/game" && SDL_AUDIODRIVER=dummy "$GAME") >"$WORK/out.txt" 2>&1 &
PID=$!
expect_exit "8-bit screen" 20
grep -q "cannot draw on this display" "$WORK/out.txt" || fail "8-bit screen: $(cat "$WORK/out.txt")"
echo "ok: 8-bit screen: $(grep 'cannot draw' "$WORK/out.txt"), exit 0"
stop_x
start_x

# Long music (the README invites players to drop in their own): three 20-minute tracks are
# decoded while they play, so memory stays within a few MB of what the generated tracks need
# (decoded whole they would take 600 MB more), and the music still reaches the audio output.
peak_after_3s() {  # prints the game's peak resident memory in kB
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/long-audio.raw"
    sleep 3
    awk '/^VmHWM/ { print $2 }' "/proc/$PID/status"
    xdotool windowclose "$WIN"
    expect_exit "long music" 15
}
fresh_copy
generated_kb="$(peak_after_3s)" || exit 1
ffmpeg -v error -f lavfi -i "sine=frequency=330:sample_rate=44100" -t 1200 -ac 2 \
    -c:a libmp3lame -b:a 64k -compression_level 9 "$WORK/long.mp3" || fail "ffmpeg failed"
for track in bgm01 bgm02 bgm03; do cp "$WORK/long.mp3" "$WORK/game/sound/$track.mp3"; done
peak_kb="$(peak_after_3s)" || exit 1
[ "$peak_kb" -lt $((generated_kb + 20000)) ] ||
    fail "long music: peak memory $((peak_kb / 1024)) MB, against $((generated_kb / 1024)) MB with the generated tracks"
python3 - "$WORK/long-audio.raw" <<'PY' || fail "long music: the music is not in the audio output"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
sys.exit(0 if len(samples) > 44100 and max(map(abs, samples)) > 1000 else 1)
PY
echo "ok: three 20-minute tracks: peak memory $((peak_kb / 1024)) MB ($((generated_kb / 1024)) MB with the generated tracks), the music played"

# F11 with no window manager to carry it out: the game says so, stays windowed, draws for the
# 600 x 720 window it has, and keeps no fullscreen it could not have.
fresh_copy
start_game SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/trace.txt" XDG_CONFIG_HOME="$WORK/config"
sleep 1
xdotool key --window "$WIN" F11
for _ in $(seq 1 50); do grep -q "staying windowed" "$WORK/out.txt" && break; sleep 0.1; done
grep -q "staying windowed" "$WORK/out.txt" || fail "no word of the fullscreen not carried out"
sleep 1
made="$(grep '^device resources made' "$WORK/trace.txt" | tail -n 1)"
[ "$made" = "device resources made: 600 x 720 pixels" ] || fail "drawing for the screen: $made"
read -r width height < <(xwininfo -id "$WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
[ "$width x $height" = "600 x 720" ] || fail "the window is $width x $height"
grep -q 'fullscreen = true' "$WORK/config/gryvel/settings.ini" 2>/dev/null &&
    fail "a fullscreen that never came was saved"
xdotool windowclose "$WIN"
expect_exit "F11 without a window manager" 15
echo "ok: F11 without a window manager: $(grep 'staying windowed' "$WORK/out.txt" | cut -c1-70)...; drawn for the 600 x 720 window"

# Images smaller than the layouts read: one warning each, naming the file and both sizes.
fresh_copy
python3 "$E2E_DIR/solid_png.py" "$WORK/game/images/back01.png" 1799 3072
python3 "$E2E_DIR/solid_png.py" "$WORK/game/images/jiki1.png" 1 1
start_game SDL_AUDIODRIVER=dummy
sleep 1
xdotool windowclose "$WIN"
expect_exit "small images" 15
grep -q "images/back01.png is 1799 x 3072, but the game reads 1800 x 3072" "$WORK/out.txt" ||
    fail "no warning for the narrow background: $(cat "$WORK/out.txt")"
grep -q "images/jiki1.png is 1 x 1, but the game reads 1600 x 3600" "$WORK/out.txt" ||
    fail "no warning for the tiny sprite sheet: $(cat "$WORK/out.txt")"
echo "ok: small images: $(grep -c warning "$WORK/out.txt") warnings, the game ran"
echo "PASS: hostile environments"
