#!/usr/bin/env bash
# Golden laps: every 100th step of one lap under each rule set, with the checked-in player of
# tests/golden/lap-keys.txt, hashes exactly as tests/golden/laps.txt has them. Any change of
# the game's behaviour shows here (and in review, as a change of that file): the test names the
# first step that differs. After a deliberate change: bash scripts/update-golden.sh BUILD_DIR.
# Usage: golden_laps.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
GOLDEN="$E2E_DIR/../golden"

for rules in lockon shothit; do
    "$BUILD/gryvel-sim" --rules "$rules" --frames 14300 --dump 0-14299/100 \
        --keys "$GOLDEN/lap-keys.txt" | python3 "$E2E_DIR/lap_hashes.py" "$rules"
done >"$WORK/laps.txt"
[ "$(wc -l <"$WORK/laps.txt")" = 286 ] || fail "expected 286 hashed steps, got $(wc -l <"$WORK/laps.txt")"
if ! cmp -s "$GOLDEN/laps.txt" "$WORK/laps.txt"; then
    first="$(diff <(grep -v '^#' "$GOLDEN/laps.txt") "$WORK/laps.txt" | grep -m 1 '^[<>]' || true)"
    fail "the laps differ from the golden file from: ${first#[<>] } (rules, step, hash)"
fi
echo "PASS: golden laps: 286 steps of both rule sets as recorded"
