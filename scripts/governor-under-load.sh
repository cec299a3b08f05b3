#!/usr/bin/env bash
# The density governor under a steady load: the game in fullscreen on a private Xvfb screen of
# the given size (with openbox), pinned with a busy loop to one core, for the given seconds.
# Prints each density change the debug trace records and how many there were.
#   bash scripts/governor-under-load.sh BUILD_DIR 1920x1080 120
set -euo pipefail
BUILD="$(cd "${1:?build folder}" && pwd)"
SIZE="${2:-1920x1080}"
SECONDS_TO_RUN="${3:-120}"
WORK="$(mktemp -d /tmp/gryvel-governor.XXXXXX)"
DISPLAY_NUMBER=93
Xvfb ":$DISPLAY_NUMBER" -screen 0 "${SIZE}x24" -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $BUSY $GAME $WM $XVFB 2>/dev/null || true; wait 2>/dev/null; rm -rf "$WORK"' EXIT
export DISPLAY=":$DISPLAY_NUMBER"
sleep 1
openbox --sm-disable >/dev/null 2>&1 &
WM=$!
sleep 1
taskset -c 0 sh -c 'while :; do :; done' &
BUSY=$!
(cd "$BUILD" && XDG_CONFIG_HOME="$WORK" SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/trace.txt" \
    taskset -c 0 ./gryvel --fullscreen) >/dev/null 2>&1 &
GAME=$!
sleep "$SECONDS_TO_RUN"
grep -E '^(device resources made|drawing density)' "$WORK/trace.txt" || true
echo "density changes in $SECONDS_TO_RUN s at $SIZE: $(grep -c '^drawing density' "$WORK/trace.txt" || true)"
echo "paints: $(grep -c '^paint' "$WORK/trace.txt" || true)"
