#!/usr/bin/env bash
# A session is its key script: play a few seconds in a real window with --record, then replay
# the script headless (gryvel-sim --keys) and in the window (gryvel --replay), and compare the
# fighter and the stage clock after every step with what the recorded session traced.
# Usage: record_replay.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
cd "$BUILD"

# Bad uses stop before any window: a missing script is exit 1, a missing file name exit 2.
code=0; ./gryvel --replay "$WORK/none.txt" >"$WORK/bad.txt" 2>&1 || code=$?
[ "$code" = 1 ] && grep -q "cannot read key script '$WORK/none.txt': No such file" "$WORK/bad.txt" ||
    fail "a missing replay: exit $code, $(cat "$WORK/bad.txt")"
code=0; ./gryvel --record >"$WORK/bad.txt" 2>&1 || code=$?
[ "$code" = 2 ] && grep -q -- "--record needs a file" "$WORK/bad.txt" ||
    fail "--record alone: exit $code, $(cat "$WORK/bad.txt")"
printf '5 down sideways\n' >"$WORK/broken.txt"
code=0; ./gryvel --replay "$WORK/broken.txt" >"$WORK/bad.txt" 2>&1 || code=$?
[ "$code" = 1 ] && grep -q "broken.txt:1: expected" "$WORK/bad.txt" ||
    fail "a broken replay: exit $code, $(cat "$WORK/bad.txt")"

start_x
SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/recorded.trace" \
    ./gryvel --record "$WORK/session.txt" >"$WORK/out.txt" 2>&1 &
GAME=$!
WIN="$(wait_window '^KESTRIVAN MORVALENT$')"
sleep 1
# Fly and fire as a player would: held keys, taps, two keys at once.
xdotool keydown --window "$WIN" Left; sleep 0.6; xdotool keyup --window "$WIN" Left
for _ in 1 2 3; do xdotool key --window "$WIN" space; sleep 0.2; done
xdotool keydown --window "$WIN" Up keydown --window "$WIN" Right
sleep 0.5
xdotool keyup --window "$WIN" Up keyup --window "$WIN" Right
xdotool keydown --window "$WIN" space; sleep 0.4; xdotool keyup --window "$WIN" space
sleep 0.3
xdotool windowclose "$WIN"
wait_exit "$GAME" 10
[ "$EXIT_CODE" = 0 ] || fail "the recording session ended with $EXIT_CODE: $(cat "$WORK/out.txt")"
steps="$(sed -n 's/^# \([0-9]*\) steps$/\1/p' "$WORK/session.txt")"
[ -n "$steps" ] || fail "the recording has no closing step count: $(cat "$WORK/session.txt")"
echo "recorded $steps steps, $(grep -c '^[0-9]' "$WORK/session.txt") key lines"

./gryvel-sim --keys "$WORK/session.txt" --frames "$steps" --dump all >"$WORK/sim.jsonl"

# The replay in the window runs until it has played the recorded steps.
GRYVEL_TRACE="$WORK/replayed.trace" SDL_AUDIODRIVER=dummy \
    ./gryvel --replay "$WORK/session.txt" >"$WORK/replay-out.txt" 2>&1 &
GAME=$!
WIN="$(wait_window '^KESTRIVAN MORVALENT$')"
# Keys held while the script runs are ignored (its last key event comes near its end).
xdotool keydown --window "$WIN" Right; sleep 0.5; xdotool keyup --window "$WIN" Right
for _ in $(seq 1 300); do
    [ "$(grep -c '^paint ' "$WORK/replayed.trace" 2>/dev/null)" -ge "$steps" ] && break
    sleep 0.1
done
xdotool windowclose "$WIN"
wait_exit "$GAME" 10

python3 - "$WORK/recorded.trace" "$WORK/sim.jsonl" "$WORK/replayed.trace" "$steps" <<'PY'
import json, re, sys
recorded_trace, sim_dump, replayed_trace, steps = sys.argv[1:4] + [int(sys.argv[4])]

def traced(path):
    # "paint N clock C at T ms fighter X,Y": the world after step N - 1.
    states = []
    for line in open(path):
        m = re.match(r"paint (\d+) clock (\d+) at \d+ ms fighter (-?\d+),(-?\d+)", line)
        if m:
            states.append(tuple(int(v) for v in m.groups()[1:]))
    return states[:steps]

recorded = traced(recorded_trace)
replayed = traced(replayed_trace)
sim = []
for line in open(sim_dump):
    state = json.loads(line)
    sim.append((int("%.0f" % state["stageClock"]), int("%.0f" % state["player"][0]),
                int("%.0f" % state["player"][1])))
assert len(recorded) == steps, f"{len(recorded)} traced steps of {steps}"
assert len(sim) == steps and len(replayed) == steps, (len(sim), len(replayed))
moves = len(set((x, y) for _, x, y in recorded))
assert moves > 20, f"the fighter hardly moved ({moves} places)"
for name, other in (("gryvel-sim --keys", sim), ("gryvel --replay", replayed)):
    for step, (want, got) in enumerate(zip(recorded, other)):
        assert want == got, f"{name}: step {step}: recorded {want}, replayed {got}"
print(f"{steps} steps, {moves} fighter places: the runner and the window's replay match the "
      "recorded session step for step")
PY
grep -q "the replay ended at step" "$WORK/replay-out.txt" ||
    fail "the replay did not say it ended: $(cat "$WORK/replay-out.txt")"
echo "PASS: record, replay headless and in the window"
