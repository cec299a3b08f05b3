#!/usr/bin/env bash
# The window changes its drawing density without holding a step: the game starts in fullscreen
# on a 1920 x 1080 screen (density 1.5), the density governor lowers it while the first steps
# are made slow, and raises it again once they are quick (its waits shortened by a hook). The
# sheets of a new density are made off the frame: the first frames at 1.5 draw from the 1x
# sheets until their own are made, and the raise finds its sheets made before it comes. The
# debug trace gives each step's drawing time.
# Runs gryvel-hooked, the test build of the game that reads the fault injectors.
# Usage: density_changes.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
[ -x "$BUILD/gryvel-hooked" ] || fail "no $BUILD/gryvel-hooked: build the tests (GRYVEL_TESTS=ON)"
command -v openbox >/dev/null || fail "openbox is not installed"
TRACE="$WORK/trace.txt"
export XDG_CONFIG_HOME="$WORK/config"

start_x -screen 0 1920x1080x24
openbox --sm-disable >/dev/null 2>&1 &
WM=$!
trap 'kill $WM 2>/dev/null || true; [ -n "${GRYVEL_E2E_KEEP:-}" ] || cleanup' EXIT
sleep 1

# The first 45 steps take 45 ms more (over 90 % of the period: the governor lowers the
# density), the governor retries after 60 frames and raises after 60 that would fit.
(cd "$BUILD" && env SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$TRACE" GRYVEL_TEST_PAINT_DELAY_MS=45 \
    GRYVEL_TEST_PAINT_DELAY_STEPS=45 GRYVEL_TEST_GOVERNOR_FRAMES=60 ./gryvel-hooked --fullscreen) \
    >"$WORK/out.txt" 2>&1 &
GAME=$!
for _ in $(seq 1 600); do
    grep -q '^drawing density 1 -> 1.5' "$TRACE" 2>/dev/null && break
    kill -0 "$GAME" 2>/dev/null || break
    sleep 0.1
done
grep -q '^drawing density 1 -> 1.5' "$TRACE" ||
    fail "no raise back to 1.5 in 60 s; trace: $(grep -v '^paint' "$TRACE" | tail -n 15)"
sleep 2  # the steps after the raise
kill -TERM "$GAME"
wait_exit "$GAME" 15
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after SIGTERM; output: $(cat "$WORK/out.txt")"
grep -v '^paint' "$TRACE" | grep -E '^(device|drawing|sheets)'

# The line number of the first trace line matching $1 (empty: none), and the longest drawing
# time (ms) among the $2 paints from line $1 on. (One program each: with pipefail, a reader
# that stops early would fail the writer before it.)
line_of() { awk -v pattern="$1" '$0 ~ pattern { print NR; exit }' "$TRACE"; }
longest_after() {
    awk -v from="$1" -v count="$2" 'NR >= from && /^paint/ && n < count {
        n++; for (i = 1; i < NF; i++) if ($i == "drew" && $(i + 1) > m) m = $(i + 1)
    } END { print m + 0 }' "$TRACE"
}

# At the start: drawn at 1.5 from the first frame, from the 1x sheets until the 1.5 sheets
# are made, then from those.
start_fallback="$(line_of '^drawing from the density 1 sheets at density 1.5')"
start_own="$(line_of '^drawing from the density 1.5 sheets at density 1.5')"
[ -n "$start_fallback" ] && [ -n "$start_own" ] && [ "$start_fallback" -lt "$start_own" ] ||
    fail "the start did not draw from the 1x sheets until its own were made"
start_longest="$(longest_after 1 60)"

# The raise: its sheets made before it, drawn from at once, no step held.
made="$(awk '/^sheets for density 1.5 made/ { n = NR } /^drawing density 1 -> 1.5/ { print n + 0; exit }' "$TRACE")"
raise="$(line_of '^drawing density 1 -> 1.5')"
[ "$made" -gt 0 ] && [ "$made" -lt "$raise" ] ||
    fail "the sheets for 1.5 were not made before the raise (line $made, raise at line $raise)"
after="$(awk -v from="$raise" 'NR > from && /^drawing from the density/ { print; exit }' "$TRACE")"
[ "$after" = "drawing from the density 1.5 sheets at density 1.5" ] ||
    fail "after the raise: '$after', not the 1.5 sheets"
raise_longest="$(longest_after "$raise" 30)"

# Well below the 2.4 s that loading the 2x sheets in a step took: only a stall fails it (the
# benchmark holds the timing figures).
for figure in "$start_longest" "$raise_longest"; do
    awk -v m="$figure" 'BEGIN { exit !(m < 1000) }' || fail "a step took $figure ms around a density change"
done
echo "ok: fullscreen start at 1.5 drew from the 1x sheets until its own were made (longest step of the first 60: $start_longest ms); the governor's raise found its sheets made (longest of the 30 steps after it: $raise_longest ms)"
