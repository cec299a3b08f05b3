#!/usr/bin/env bash
# A session is its key script: play a few seconds in a real window with --record, then replay
# the script headless (gryvel-sim --keys) and in the window (gryvel --replay), and compare the
# fighter and the stage clock after every step with what the recorded session traced; the same
# for a session that ends with a key still held. Then every file a replay or a recording must
# refuse or survive: endless and huge files, named pipes, devices, folders, links, a full disk,
# a recording made under the other rules.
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

# Scripts a replay refuses before any window, at once and with the reason: exit 1 (the runner:
# 2). Each must be refused within a few seconds, with the memory of a small file.
mkdir -p "$WORK/bad" "$WORK/bad/folder.txt"
ln -s /dev/zero "$WORK/bad/zero.txt"
truncate -s 1G "$WORK/bad/sparse.txt"
mkfifo "$WORK/bad/pipe.txt"
printf '5 down sideways\n' >"$WORK/bad/broken.txt"
printf '# a gryvel session, rules shothit: replay it with gryvel-shothit --replay FILE\n0 down up\n# 9 steps\n' \
    >"$WORK/bad/shothit.txt"
while IFS='|' read -r file reason runner_reason; do
    for program in gryvel gryvel-sim; do
        if [ "$program" = gryvel ]; then
            args=(--replay "$WORK/bad/$file"); want=1; why="$reason"
        else
            args=(--keys "$WORK/bad/$file" --frames 1); want=2; why="${runner_reason:-$reason}"
        fi
        code=0
        /usr/bin/time -f '%e %M' -o "$WORK/cost.txt" timeout 20 env -u DISPLAY \
            SDL_AUDIODRIVER=dummy "./$program" "${args[@]}" >"$WORK/bad.txt" 2>&1 || code=$?
        read -r seconds kb < <(tail -n 1 "$WORK/cost.txt")
        [ "$code" = "$want" ] && grep -qF -- "$why" "$WORK/bad.txt" ||
            fail "$program ${args[*]}: exit $code (not $want), $(grep -v ALSA "$WORK/bad.txt")"
        [ "$kb" -lt 300000 ] || fail "$program ${args[*]}: $kb kB resident"
        echo "ok: $program, $file: exit $code in $seconds s, $((kb / 1024)) MB: $(grep -F -- "$why" "$WORK/bad.txt")"
    done
done <<'CASES'
zero.txt|is a character device, not a file|
sparse.txt|is larger than 32 MB (a whole lap of a player's keys is well under 1 MB)|
pipe.txt|is a named pipe, not a file|
folder.txt|is a directory, not a file|
broken.txt|broken.txt:1: expected|
shothit.txt|was recorded under the shothit rules: replay it with gryvel-shothit --replay|was recorded under the shothit rules: run it with --rules shothit
CASES

start_x

# Plays a session in the window, recording it to $WORK/$1.txt; the keys are given by the
# function named $2. Sets STEPS to the recording's length.
record_session() {
    local name="$1" play="$2"
    SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/$name-recorded.trace" \
        ./gryvel --record "$WORK/$name.txt" >"$WORK/out.txt" 2>&1 &
    GAME=$!
    WIN="$(wait_game_window '^KESTRIVAN MORVALENT$' "$GAME" "$WORK/out.txt")"
    sleep 1
    "$play"
    wait_exit "$GAME" 10
    [ "$EXIT_CODE" = 0 ] || fail "$name: the recording session ended with $EXIT_CODE: $(cat "$WORK/out.txt")"
    STEPS="$(sed -n 's/^# \([0-9]*\) steps$/\1/p' "$WORK/$name.txt")"
    [ -n "$STEPS" ] || fail "$name: the recording has no closing step count: $(cat "$WORK/$name.txt")"
    echo "$name: recorded $STEPS steps, $(grep -c '^[0-9]' "$WORK/$name.txt") key lines"
}

# Fly and fire as a player would: held keys, taps, two keys at once; then close the window.
fly_and_close() {
    xdotool keydown --window "$WIN" Left; sleep 0.6; xdotool keyup --window "$WIN" Left
    for _ in 1 2 3; do xdotool key --window "$WIN" space; sleep 0.2; done
    xdotool keydown --window "$WIN" Up keydown --window "$WIN" Right
    sleep 0.5
    xdotool keyup --window "$WIN" Up keyup --window "$WIN" Right
    xdotool keydown --window "$WIN" space; sleep 0.4; xdotool keyup --window "$WIN" space
    sleep 0.3
    xdotool windowclose "$WIN"
}

# Hold Up to the end: into the pause, and quit with Q while it is still down.
hold_up_and_quit() {
    xdotool keydown --window "$WIN" Right; sleep 0.3; xdotool keyup --window "$WIN" Right
    xdotool keydown --window "$WIN" Up
    sleep 1
    xdotool key --window "$WIN" Escape
    sleep 0.3
    xdotool key --window "$WIN" q 2>/dev/null || true  # the window may go before the key-up
    sleep 0.3
    xdotool keyup --window "$WIN" Up 2>/dev/null || true  # the window is gone
}

# Replays $WORK/$1.txt headless and in the window, and compares both with the recorded
# session, step for step, over its STEPS steps.
replay_and_compare() {
    local name="$1"
    ./gryvel-sim --keys "$WORK/$name.txt" --frames "$STEPS" --dump all >"$WORK/$name-sim.jsonl"
    GRYVEL_TRACE="$WORK/$name-replayed.trace" SDL_AUDIODRIVER=dummy \
        ./gryvel --replay "$WORK/$name.txt" >"$WORK/replay-out.txt" 2>&1 &
    GAME=$!
    WIN="$(wait_game_window '^KESTRIVAN MORVALENT$' "$GAME" "$WORK/replay-out.txt")"
    # Keys held while the script runs are ignored.
    xdotool keydown --window "$WIN" Right; sleep 0.5; xdotool keyup --window "$WIN" Right
    for _ in $(seq 1 300); do
        # One step past the recording: the step where the replay hands the keys back.
        [ "$(grep -c '^paint ' "$WORK/$name-replayed.trace" 2>/dev/null)" -gt "$STEPS" ] && break
        sleep 0.1
    done
    xdotool windowclose "$WIN"
    wait_exit "$GAME" 10
    grep -q "the replay ended at step $STEPS;" "$WORK/replay-out.txt" ||
        fail "$name: the replay did not end at step $STEPS: $(cat "$WORK/replay-out.txt")"
    python3 - "$WORK/$name-recorded.trace" "$WORK/$name-sim.jsonl" "$WORK/$name-replayed.trace" \
        "$STEPS" "$name" <<'PY' || fail "$name: the replays differ from the session"
import json, re, sys
recorded_trace, sim_dump, replayed_trace, steps, name = sys.argv[1:4] + [int(sys.argv[4]), sys.argv[5]]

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
for who, other in (("gryvel-sim --keys", sim), ("gryvel --replay", replayed)):
    for step, (want, got) in enumerate(zip(recorded, other)):
        assert want == got, f"{who}: step {step}: recorded {want}, replayed {got}"
print(f"{name}: {steps} steps, {moves} fighter places: the runner and the window's replay "
      "match the recorded session step for step")
PY
}

record_session flight fly_and_close
replay_and_compare flight
record_session held hold_up_and_quit
tail -n 2 "$WORK/held.txt" | grep -q '^[0-9]* down up$' ||
    fail "held: the recording does not end with Up held: $(tail -n 3 "$WORK/held.txt")"
replay_and_compare held

# Files a recording must refuse or survive, in the window: exit 1 and nothing written where
# it cannot be kept; a link at the name is replaced, never written through.
mkdir -p "$WORK/rec"
mkfifo "$WORK/rec/pipe.txt"
mkdir "$WORK/rec/folder.txt"
printf 'victim\n' >"$WORK/rec/victim.txt"
ln -s victim.txt "$WORK/rec/link.txt"
FULL=""
trap '[ -z "$FULL" ] || umount "$FULL" 2>/dev/null || true; cleanup' EXIT
if mkdir -p "$WORK/full" && mount -t tmpfs -o size=64k tmpfs "$WORK/full" 2>/dev/null; then
    FULL="$WORK/full"
    dd if=/dev/zero of="$FULL/filler" bs=4k 2>/dev/null || true
fi
record_case() {  # file, exit code, what standard error says
    local file="$1" want="$2" says="$3"
    SDL_AUDIODRIVER=dummy ./gryvel --record "$file" >"$WORK/out.txt" 2>&1 &
    GAME=$!
    if [ "$want" = 0 ] || [ "$file" = "$FULL/run.txt" ]; then
        WIN="$(wait_game_window '^KESTRIVAN MORVALENT$' "$GAME" "$WORK/out.txt")"
        sleep 0.5
        xdotool key --window "$WIN" Left
        sleep 0.3
        xdotool windowclose "$WIN"
    fi
    wait_exit "$GAME" 15
    [ "$EXIT_CODE" = "$want" ] && grep -qF -- "$says" "$WORK/out.txt" ||
        fail "--record $file: exit $EXIT_CODE (not $want): $(grep -v ALSA "$WORK/out.txt")"
    # No part file is left anywhere.
    if ls "$(dirname "$file")"/*.part >/dev/null 2>&1; then
        fail "--record $file left $(ls "$(dirname "$file")"/*.part)"
    fi
    echo "ok: --record $file: exit $EXIT_CODE: $(grep -F -- "$says" "$WORK/out.txt" || true)"
}
record_case "$WORK/rec/pipe.txt" 1 "is a named pipe, not a file"
record_case "$WORK/rec/folder.txt" 1 "is a directory, not a file"
record_case /dev/full 1 "/dev/full: is a character device, not a file"
record_case "$WORK/rec/link.txt" 0 ""
[ "$(cat "$WORK/rec/victim.txt")" = victim ] || fail "--record through a link wrote into its target"
[ -L "$WORK/rec/link.txt" ] && fail "--record left the link in place of the recording"
grep -q '^# a gryvel session, rules lockon' "$WORK/rec/link.txt" || fail "no recording in place of the link"
echo "ok: --record over a link: the link replaced by the recording, its target untouched"
if [ -n "$FULL" ]; then
    record_case "$FULL/run.txt" 1 "was not kept: No space left on device"
    [ -e "$FULL/run.txt" ] && fail "a recording on a full disk left $FULL/run.txt"
    umount "$FULL"
    FULL=""
else
    echo "skipped: a recording on a full disk (no tmpfs can be mounted here)"
fi
# Without a display the start fails, and the recording's name is never made.
env -u DISPLAY SDL_AUDIODRIVER=dummy ./gryvel --record "$WORK/rec/none.txt" >"$WORK/out.txt" 2>&1 || true
[ -e "$WORK/rec/none.txt" ] && fail "a start without a display made the recording's file"
ls "$WORK/rec"/*.part >/dev/null 2>&1 && fail "a start without a display left a part file"
echo "ok: no display: nothing recorded, no file made"
echo "PASS: record, replay headless and in the window; bad recordings and replays"
