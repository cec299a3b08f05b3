#!/usr/bin/env bash
# Golden laps: every 100th step of one lap under each rule set, with the checked-in player of
# tests/golden/lap-keys.txt (the recipe is tests/golden/record-laps.sh), hashes exactly as
# tests/golden/laps.txt has them. Any change of the game's behaviour shows here (and in review,
# as a change of that file): the test names the first step that differs. After a deliberate change: bash scripts/update-golden.sh BUILD_DIR.
# Usage: golden_laps.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
GOLDEN="$E2E_DIR/../golden"

bash "$GOLDEN/record-laps.sh" "$BUILD" >"$WORK/laps.txt"
steps="$(wc -l <"$WORK/laps.txt")"
[ "$steps" -gt 0 ] || fail "no hashed steps"
if ! cmp -s "$GOLDEN/laps.txt" "$WORK/laps.txt"; then
    first="$(diff <(grep -v '^#' "$GOLDEN/laps.txt") "$WORK/laps.txt" | grep -m 1 '^[<>]' || true)"
    fail "the laps differ from the golden file from: ${first#[<>] } (rules, step, hash)"
fi
echo "PASS: golden laps: $steps steps of both rule sets as recorded"
