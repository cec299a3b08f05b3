#!/usr/bin/env bash
# The page played in real time, in Chromium on a private X server: for 10 s of a key script
# played at its steps, once its sound has started, the page steps 30.3 times a second (within
# 3 %), the game's sounds fall at the steps where gryvel-sim --cues puts them and the page plays
# them; then a held arrow key (xdotool) moves the fighter and the pause key holds the steps. The
# page's state is read from its title (?probe).
# Usage: web_realtime.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/serve.sh"
web_test_folders "$@"
start_x
serve_page "$WEB"
cp "$ROOT/tests/golden/lap-keys.txt" "$WEB/test-keys.txt"
BROWSER=""
# The launcher starts the browser as its child: every process of the test's profile goes.
stop_browser() {
    pkill -f -- "--user-data-dir=$WORK/profile" 2>/dev/null || true
    [ -n "$BROWSER" ] && wait "$BROWSER" 2>/dev/null
    BROWSER=""
}
trap 'stop_browser; rm -f "$WEB/test-keys.txt"; stop_page; cleanup' EXIT

# Opens the page in its own window and plays (Return on the start screen's Play button, which
# has the focus); WINDOW is its X window once the game has stepped.
open_page() {
    rm -rf "$WORK/profile"
    chromium --no-sandbox --disable-gpu --user-data-dir="$WORK/profile" --no-first-run \
        --window-size=700,860 --window-position=0,0 --autoplay-policy=no-user-gesture-required \
        --app="http://127.0.0.1:$PAGE_PORT/$1" >"$WORK/chromium.log" 2>&1 &
    BROWSER=$!
    WINDOW=""
    # A first start builds the browser's font cache: up to a minute on a new machine, more on
    # a busy one.
    for _ in $(seq 1 1800); do
        WINDOW="$(xdotool search --name '^gryvel steps=[1-9]' 2>/dev/null | head -n 1 || true)"
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    if [ -n "$WINDOW" ]; then
        xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowfocus "$WINDOW"
        xdotool key Return
        for _ in $(seq 1 300); do
            [ "$(field steps)" -ge 3 ] && return 0
            sleep 0.1
        done
        fail "Return on the start screen did not start the game: $(xdotool getwindowname "$WINDOW")"
    fi
    fail "the page did not start stepping in 180 s; its title: $(xdotool search --name gryvel getwindowname %@ 2>/dev/null | head -n 1); the browser said: $(tail -n 5 "$WORK/chromium.log")"
}

# Field NAME of the page's title (steps, x, y, cues, fnv), or of the title TITLE when given:
# fields that must agree (a count and the hash over as many cues) come from one reading.
field() {
    local title="${2-}"
    [ -n "$title" ] || title="$(xdotool getwindowname "$WINDOW")"
    tr ' ' '\n' <<<"$title" | sed -n "s/^$1=//p"
}
now() { date +%s.%N; }

# 1. The step rate and the sounds, over 10 s of the key script once the music is decoded and
# the sound has started (the game steps meanwhile).
open_page "index.html?play&probe&keys=test-keys.txt"
for _ in $(seq 1 600); do
    [ "$(field sound)" -ge 0 ] && break
    sleep 0.1
done
[ "$(field sound)" -ge 0 ] || fail "the page's sound never started: $(xdotool getwindowname "$WINDOW")"
echo "the sound started at step $(field sound)"
t0="$(now)"
s0="$(field steps)"
sleep 10
t1="$(now)"
title="$(xdotool getwindowname "$WINDOW")"
s1="$(field steps "$title")"
cues="$(field cues "$title")"
fnv="$(field fnv "$title")"
rate="$(python3 -c "print(f'{($s1 - $s0) / ($t1 - $t0):.2f}')")"
echo "steps $s0 -> $s1 in $(python3 -c "print(f'{$t1 - $t0:.2f}')") s: $rate steps a second"
python3 -c "import sys; r = $rate; sys.exit(0 if abs(r - 1000 / 33) <= 0.03 * 1000 / 33 else 1)" ||
    fail "the page stepped $rate times a second, not 30.3 (within 3 %)"

cp "$ROOT/tests/golden/lap-keys.txt" "$WORK/keys.txt"
(cd "$NATIVE" && ./gryvel-sim --frames "$((s1 + 60))" --keys "$WORK/keys.txt" \
    --cues "$WORK/cues.txt") || fail "gryvel-sim --cues failed"
native="$(python3 - "$WORK/cues.txt" "$cues" <<'EOF'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines(keepends=True)[: int(sys.argv[2])]
h = 0x811C9DC5
for byte in "".join(lines).encode():
    h = ((h ^ byte) * 0x01000193) & 0xFFFFFFFF
names = sorted({line.split()[1] for line in lines})
print(f"{h:x} {len(lines)} {','.join(names)}")
EOF
)"
read -r native_fnv native_count native_names <<<"$native"
echo "the game played $cues sounds (fnv $fnv); gryvel-sim's first $native_count: fnv $native_fnv ($native_names)"
[ "$(field plays)" -gt 0 ] || fail "the page handed no sound to Web Audio"
[ "$cues" -gt 0 ] && [ "$native_count" = "$cues" ] || fail "the page played $cues sounds, the runner $native_count"
[ "$fnv" = "$native_fnv" ] || fail "the page's sounds fall at other steps than the runner's"
for name in hit loc bgm001; do
    [[ ",$native_names," == *",$name,"* ]] || fail "no \"$name\" among the sounds of the first $s1 steps"
done
stop_browser

# 2. A held arrow key moves the fighter; the pause key holds the steps.
open_page "index.html?play&probe"
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowfocus "$WINDOW"
x0="$(field x)"
xdotool keydown Left
sleep 1
xdotool keyup Left
sleep 0.3
x1="$(field x)"
echo "the fighter at x $x0, then $x1 after Left held for 1 s"
python3 -c "import sys; sys.exit(0 if $x1 < $x0 - 100 else 1)" ||
    fail "Left held for 1 s moved the fighter from $x0 to $x1"
xdotool key p
sleep 0.5
p0="$(field steps)"
sleep 1
p1="$(field steps)"
[ "$p0" = "$p1" ] || fail "paused, the page went on stepping ($p0 -> $p1)"
xdotool key p
sleep 1
p2="$(field steps)"
[ "$p2" -gt "$p1" ] || fail "the pause key did not let the page go on"
echo "paused at step $p0, held for 1 s, going on to $p2"
