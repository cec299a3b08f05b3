#!/usr/bin/env bash
# Signals in the middle of long work, and a window manager that stops while the game starts:
#   - a video: SIGINT, SIGTERM and SIGHUP end the run with 130, 143 and 129 and leave no part
#     file; after SIGKILL the next run of the same name removes the leftover;
#   - an asset build: the POV-Ray renders end with it, and nothing half written is left under
#     an asset's name;
#   - the window manager stopped while the game starts, then killed, or left stopped: the game
#     plays on, shows its window once it can, and ends promptly on SIGTERM.
# Usage: interrupts.sh BUILD_DIR
# shellcheck disable=SC2016  # wait_for's conditions are evaluated when it checks them
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
cd "$BUILD"

# Waits up to $2 seconds for the shell test $1 to hold.
wait_for() {
    for _ in $(seq 1 $(($2 * 50))); do
        eval "$1" && return 0
        sleep 0.02
    done
    return 1
}

# A video, interrupted once it is being written.
mkdir -p "$WORK/video"
while read -r signal code; do
    ./gryvel-sim --frames 900 --video "$WORK/video/lap.mp4" 2>"$WORK/err.txt" &
    SIM=$!
    wait_for '[ -s "$(ls "$WORK"/video/lap.mp4.*.part 2>/dev/null | head -n 1)" ]' 60 ||
        fail "$signal: no video being written: $(cat "$WORK/err.txt")"
    kill "-$signal" "$SIM"
    wait_exit "$SIM" 10
    [ "$EXIT_CODE" = "$code" ] || fail "SIG$signal during a video: exit $EXIT_CODE, not $code"
    left="$(ls -A "$WORK/video")"
    [ -z "$left" ] || fail "SIG$signal during a video left: $left"
    echo "ok: SIG$signal during a video: exit $EXIT_CODE, nothing left ($(cat "$WORK/err.txt"))"
done <<'CASES'
INT 130
TERM 143
HUP 129
CASES
./gryvel-sim --frames 900 --video "$WORK/video/lap.mp4" 2>/dev/null &
SIM=$!
wait_for '[ -s "$(ls "$WORK"/video/lap.mp4.*.part 2>/dev/null | head -n 1)" ]' 60 || fail "no video being written"
kill -KILL "$SIM"
wait "$SIM" 2>/dev/null || true
stale="$(ls "$WORK"/video/lap.mp4.*.part)"
./gryvel-sim --frames 30 --video "$WORK/video/lap.mp4" || fail "the run after a killed one failed"
[ "$(ls -A "$WORK/video")" = lap.mp4 ] || fail "after SIGKILL and a new run: $(ls -A "$WORK/video")"
echo "ok: SIGKILL left $(basename "$stale"); the next run of lap.mp4 removed it"

# An asset build, interrupted while POV-Ray renders (and once while it writes an asset).
assets_case() {  # signal, exit code, when: renders or writing
    local signal="$1" code="$2" when="$3" out="$WORK/assets-$1" renders
    "$BUILD/gryvel-assets" "$out" >"$WORK/assets.txt" 2>&1 &
    local generator=$!
    wait_for '[ -n "$(pgrep -P '"$generator"' povray)" ]' 60 || fail "$signal: no POV-Ray render started"
    if [ "$when" = writing ]; then
        wait_for '[ -n "$(ls "$out"/images/*.part 2>/dev/null)" ]' 120 ||
            fail "$signal: no asset seen being written"
    fi
    renders="$(pgrep -P "$generator" povray | tr '\n' ' ' || true)"
    kill "-$signal" "$generator"
    wait_exit "$generator" 10
    [ "$EXIT_CODE" = "$code" ] || fail "SIG$signal during the assets: exit $EXIT_CODE, not $code"
    for render in $renders; do
        wait_for "! kill -0 $render 2>/dev/null" 5 || fail "SIG$signal: POV-Ray $render still runs"
    done
    local parts
    parts="$(find "$out" -name '*.part' ! -path '*/povray/*')"
    [ -z "$parts" ] || fail "SIG$signal: part files left: $parts"
    for png in "$out"/images/*.png; do
        [ -e "$png" ] || continue
        python3 "$E2E_DIR/png_stats.py" "$png" >/dev/null || fail "SIG$signal: $png is not whole"
    done
    echo "ok: SIG$signal while $when: exit $EXIT_CODE, renders [ $renders] ended, nothing half written" \
        "($(find "$out/images" "$out/sound" -type f 2>/dev/null | wc -l) whole assets)"
}
assets_case INT 130 renders
assets_case HUP 129 renders
assets_case TERM 143 writing

# A window manager that stops while the game starts never maps its window. The game waits for
# it a moment, plays on, and shows the window once the window manager is gone.
start_x
WM=""
trap 'kill -CONT $WM 2>/dev/null || true; kill $WM 2>/dev/null || true; cleanup' EXIT
wm_case() {  # what becomes of the stopped window manager: killed or left
    openbox --sm-disable >/dev/null 2>&1 &
    WM=$!
    sleep 1
    kill -STOP "$WM"
    : >"$WORK/trace.txt"
    SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/trace.txt" ./gryvel >"$WORK/out.txt" 2>&1 &
    GAME=$!
    wait_for 'grep -q "window not shown after" "$WORK/trace.txt"' 20 ||
        fail "$1: no word of the window not shown: $(cat "$WORK/out.txt")"
    wait_for '[ "$(grep -c ^paint "$WORK/trace.txt")" -gt 30 ]' 10 || fail "$1: the game does not play on"
    if [ "$1" = killed ]; then
        kill -KILL "$WM"
        wait_for 'grep -q "^window shown after" "$WORK/trace.txt"' 5 || fail "killed: the window never shown"
        WIN="$(wait_window '^KESTRIVAN MORVALENT$' 5)"
        xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' || fail "killed: the window is not viewable"
    fi
    local since
    since="$(date +%s%3N)"
    kill -TERM "$GAME"
    wait_exit "$GAME" 5
    [ "$EXIT_CODE" = 0 ] || fail "$1: exit $EXIT_CODE after SIGTERM"
    echo "ok: window manager stopped, then $1: $(grep -E '^window (not )?shown' "$WORK/trace.txt" | tr '\n' ';')" \
        "SIGTERM ended the game in $(($(date +%s%3N) - since)) ms"
    kill -CONT "$WM" 2>/dev/null || true
    kill "$WM" 2>/dev/null || true
    wait "$WM" 2>/dev/null || true
}
wm_case killed
wm_case left
echo "PASS: signals during a video and an asset build; a window manager stopped at the start"
