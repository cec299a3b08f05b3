#!/usr/bin/env bash
# The desktop around the game, as a player meets it (and as a hostile one tries it): --help and
# --version; pause (the clock held, the music silent, the frame dimmed, kept through fullscreen
# and a screen-mode change, Q quits with 0); F12 screenshots equal to the frame drawn, even
# straight after F11, and a burst of them that never stalls the paints; fullscreen on a
# 1920 x 1080 screen and back; an arrow let go while Alt is down; volume and mute heard in the
# audio SDL's disk driver records; settings kept across a restart, a command-line option kept
# for its run only, and settings files that are anything but a small file; the window's title
# bar kept on an 800 x 600 screen at the start and after fullscreen and back.
# Usage: desktop.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
cd "$BUILD"

help="$(./gryvel --help)" || fail "--help failed"
grep -q -- "--fullscreen   play this run in fullscreen" <<<"$help" || fail "--help on --fullscreen"
[ "$(./gryvel --version)" = "gryvel 0.1.0" ] || fail "--version says $(./gryvel --version)"
[ "$(./gryvel-shothit --version)" = "gryvel-shothit 0.1.0" ] || fail "gryvel-shothit --version"
./gryvel-sim --help | grep -q -- "--density" || fail "gryvel-sim --help"
echo "ok: --help, --version, gryvel-sim --help"

export XDG_CONFIG_HOME="$WORK/config" HOME="$WORK/home"
mkdir -p "$HOME"
SETTINGS="$XDG_CONFIG_HOME/gryvel/settings.ini"
WM=""
start_wm() {  # a window manager does what fullscreen asks of it (with none, nothing does)
    command -v openbox >/dev/null || fail "openbox is not installed"
    openbox --sm-disable >/dev/null 2>&1 &
    WM=$!
    sleep 1
}
trap 'kill $WM 2>/dev/null || true; [ -n "${GRYVEL_E2E_KEEP:-}" ] || cleanup' EXIT
start_x -screen 0 1920x1080x24
start_wm

start_game() {  # extra arguments go to the game
    : >"$WORK/trace.txt"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.raw" GRYVEL_TRACE="$WORK/trace.txt" \
        ./gryvel "$@" >"$WORK/out.txt" 2>&1 &
    GAME=$!
    WIN="$(wait_window '^KESTRIVAN MORVALENT$')"
}
stop_game() {
    kill -TERM "$GAME"  # as a session logout does
    wait_exit "$GAME" 10
    [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}
paints() { grep -c '^paint' "$WORK/trace.txt" || true; }
last_paint() { grep '^paint' "$WORK/trace.txt" | tail -n 1; }
wait_trace() {  # pattern, seconds[, how many such lines: 1 unless given]
    for _ in $(seq 1 $(($2 * 10))); do
        [ "$(grep -c "$1" "$WORK/trace.txt" || true)" -ge "${3:-1}" ] && return 0
        sleep 0.1
    done
    fail "no '$1' in the trace within $2 s: $(tail -n 5 "$WORK/trace.txt")"
}
wait_setting() {  # line, seconds, why: the game writes its settings as it carries a change out
    for _ in $(seq 1 $(($2 * 10))); do
        grep -q "^$1\$" "$SETTINGS" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$3: $(cat "$SETTINGS")"
}
wait_output() {  # pattern, how many lines
    for _ in $(seq 1 100); do
        [ "$(grep -c "$1" "$WORK/out.txt" || true)" -ge "$2" ] && return 0
        sleep 0.1
    done
    fail "no $2 lines '$1' on standard error: $(tail -n 3 "$WORK/out.txt")"
}
audio_mark() { stat -c %s "$WORK/audio.raw"; }
audio_db() {  # dBFS of the recorded audio between two marks, 200 ms after the first
    python3 - "$WORK/audio.raw" "$1" "$2" <<'PY'
import array, math, sys
path, a, b = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = open(path, "rb").read()
s = array.array("h", data[a - a % 4 + 35280:b - b % 4])
rms = math.sqrt(sum(v * v for v in s) / max(1, len(s)))
print(f"{20 * math.log10(max(rms, 1e-9) / 32768):.1f}")
PY
}
view_mean() {  # mean brightness of the root window between columns $1 and $2
    /usr/bin/import -window root -depth 8 "png24:$WORK/root.png"
    convert "$WORK/root.png" -crop "$(($2 - $1))x1080+$1+0" -format '%[fx:mean]' info:
}
# The step drawn last before a pause, as the runner draws it: no game key was pressed yet.
sim_frame() {  # step
    mkdir -p "$WORK/sim"
    ./gryvel-sim --frames $(($1 + 1)) --png "$1" --out "$WORK/sim" >/dev/null
    echo "$WORK/sim/frame-$1.png"
}
newest_shot() { sed -n 's/^gryvel: screenshot saved to //p' "$WORK/out.txt" | tail -n 1; }

start_game
grep -q "no settings in $SETTINGS yet" "$WORK/out.txt" || fail "no word on the missing settings"
[ "$(xprop -id "$WIN" _NET_WM_ICON | grep -c 'Icon (64 x 64)')" -ge 1 ] || fail "the window has no icon"
echo "ok: the window carries the game's 64 x 64 icon"
sleep 2  # past the opening cover, into the music
# Pause: no step while paused, none made up afterwards; the music holds; the frame stays.
playing="$(audio_mark)"
sleep 2
xdotool key --window "$WIN" p
wait_trace '^paused' 5
pausedAt="$(audio_mark)"
held="$(paints)"
sleep 2
[ "$(paints)" = "$held" ] || fail "steps ran while paused: $held then $(paints)"
screenshot "$WIN" "$WORK/paused.png"
cp "$WORK/paused.png" "$BUILD/e2e-paused.png"
read -r _ _ mean _ < <(png_stats "$WORK/paused.png")
silence="$(audio_db "$pausedAt" "$(audio_mark)")"
music="$(audio_db "$playing" "$pausedAt")"
python3 -c "import sys; sys.exit(0 if $silence < -90 and $music > -40 else 1)" ||
    fail "the music did not hold: $music dBFS before the pause, $silence dBFS during it"
echo "ok: paused at paint $held, no step in 2 s, mean brightness $mean; music $music dBFS, then $silence dBFS while paused"

# Fullscreen while paused: the held frame is shown again in the new view, dimmed, and F12
# pressed straight after F11 saves that frame: the same pixels the runner draws for the step.
xdotool key --window "$WIN" F11 F12
wait_trace 'held frame shown again in a 1920 x 1080 window' 10
wait_output 'screenshot saved to' 1
shot="$(newest_shot)"
case "$shot" in "$HOME"/gryvel-*.png) ;; *) fail "screenshot not in the home folder: $shot" ;; esac
diff="$(compare -metric AE "$shot" "$(sim_frame $((held - 1)))" null: 2>&1 || true)"
[ "$diff" = 0 ] || fail "the screenshot after F11 differs from the drawn frame in $diff pixels"
wait_trace 'fullscreen covers the screen' 5
sleep 0.5
inView="$(view_mean 510 1410)"
python3 -c "import sys; sys.exit(0 if float('$inView') > 0.015 else 1)" ||
    fail "fullscreen while paused shows no frame (mean $inView)"
echo "ok: F11 then F12 while paused: the held frame fills the 1920 x 1080 view (mean $inView), the screenshot equals step $((held - 1)) as drawn"
# A screen-mode change while paused: the window follows the screen, the frame stays.
xrandr --newmode 1280x720 74.48 1280 1336 1472 1664 720 721 724 746 -HSync +Vsync
xrandr --addmode screen 1280x720
xrandr --output screen --mode 1280x720
wait_trace 'held frame shown again in a 1280 x 720 window' 10
xdotool key --window "$WIN" F12
wait_output 'screenshot saved to' 2
read -r width height mean _ < <(png_stats "$(newest_shot)")
[ "$width x $height" = "600 x 720" ] && python3 -c "import sys; sys.exit(0 if $mean > 10 else 1)" ||
    fail "after a mode change the screenshot is $width x $height, mean $mean"
xrandr --output screen --mode 1920x1080
wait_trace 'held frame shown again in a 1920 x 1080 window' 10 2
xdotool key --window "$WIN" F11
wait_trace 'held frame shown again in a 600 x 720 window' 10
[ "$(paints)" = "$held" ] || fail "steps ran while paused: $held then $(paints)"
echo "ok: a screen-mode change to 1280 x 720 and back, and F11 back, all while paused: the frame held, no step"
resumedAt="$(audio_mark)"
xdotool key --window "$WIN" p
wait_trace '^resumed' 5
sleep 1
[ "$(paints)" -gt "$held" ] || fail "no steps after resuming"
resumed="$(audio_db "$resumedAt" "$(audio_mark)")"
python3 -c "import sys; sys.exit(0 if $resumed > -40 else 1)" || fail "no music after resuming: $resumed dBFS"
echo "ok: resumed with $(grep '^paint' "$WORK/trace.txt" | sed -n "$((held + 1))p"), music back at $resumed dBFS"

# An arrow let go while Alt is down: the fighter stops all the same.
xdotool keydown --window "$WIN" Right
sleep 0.4
xdotool keydown --window "$WIN" Alt_L
xdotool keyup --window "$WIN" Right
xdotool keyup --window "$WIN" Alt_L
sleep 0.3
stopped="$(last_paint | awk '{print $9}')"
sleep 1
[ "$(last_paint | awk '{print $9}')" = "$stopped" ] ||
    fail "the fighter flew on after Right was let go under Alt: $stopped, then $(last_paint | awk '{print $9}')"
echo "ok: Right let go while Alt is down: the fighter stopped at $stopped"

# Fullscreen on the 1920 x 1080 screen: the view is 900 x 1080, centred on black, and back.
xdotool key --window "$WIN" F11
wait_trace 'device resources made: 900 x 1080' 10
sleep 1
/usr/bin/import -window root -depth 8 "png24:$BUILD/e2e-fullscreen.png"
left="$(convert "$BUILD/e2e-fullscreen.png" -crop 505x1080+0+0 -format '%[fx:maxima]' info:)"
right="$(view_mean 510 1410)"
echo "fullscreen: left bar brightest $left, view mean $right"
python3 -c "import sys; sys.exit(0 if float('$left') == 0 and float('$right') > 0.02 else 1)" ||
    fail "the view is not centred between black bars"
wait_setting 'fullscreen = true' 5 "F11's fullscreen was not kept"
windowed="$(grep -c 'device resources made: 600 x 720' "$WORK/trace.txt")"
xdotool key --window "$WIN" F11
wait_trace 'device resources made: 600 x 720' 10 $((windowed + 1))
wait_setting 'fullscreen = false' 5 "F11's windowed was not kept"
echo "ok: fullscreen at 900 x 1080 centred, and back to 600 x 720, each kept in the settings"

# A burst of 50 F12 presses: the PNGs are written beside the game, which paints on; every press
# is either saved or refused with a line.
answers() { grep -c -E 'screenshot saved to|cannot save a screenshot: still writing' "$WORK/out.txt"; }
answeredBefore="$(answers)"
savedBefore="$(grep -c 'screenshot saved to' "$WORK/out.txt")"
traceBefore="$(wc -l <"$WORK/trace.txt")"
for _ in $(seq 1 50); do xdotool key --window "$WIN" F12; done
for _ in $(seq 1 100); do
    [ $(($(answers) - answeredBefore)) -ge 50 ] && break
    sleep 0.1
done
[ $(($(answers) - answeredBefore)) = 50 ] ||
    fail "50 presses got $(($(answers) - answeredBefore)) answers: $(tail -n 3 "$WORK/out.txt")"
# The game paints on while they are written: paints stand between the trace's first "screenshot
# writing" of the burst and its last saved screenshot (written on the main thread, none could).
read -r written between < <(tail -n +"$traceBefore" "$WORK/trace.txt" | awk '
    /^screenshot writing/ { started = 1 }
    /^screenshot \// { saved++; last = paints }
    /^paint/ && started { paints++ }
    END { print saved + 0, last + 0 }')
[ "$written" -ge 2 ] || fail "50 presses saved $written screenshots"
[ "$between" -ge 1 ] || fail "no paint while $written screenshots were written"
echo "ok: 50 F12 presses: $(($(grep -c 'screenshot saved to' "$WORK/out.txt") - savedBefore)) saved, the rest refused with a line; $between paints while they were written"

# Volume: five steps down (to 50 %), then mute; the recorded level follows.
sleep 2
full="$(audio_mark)"
sleep 2
for _ in 1 2 3 4 5; do xdotool key --window "$WIN" minus; done
wait_trace '^volume 50$' 5
half="$(audio_mark)"
sleep 2
xdotool key --window "$WIN" m
wait_trace '^volume 50 muted' 5
muted="$(audio_mark)"
sleep 2
f="$(audio_db "$full" "$half")" h="$(audio_db "$half" "$muted")" m="$(audio_db "$muted" "$(audio_mark)")"
echo "audio: full $f dBFS, at 50 % $h dBFS, muted $m dBFS"
python3 -c "import sys; sys.exit(0 if -12 < $h - $f < -2 and $m < -90 else 1)" ||
    fail "the volume did not follow"
wait_setting 'volume = 50' 5 "the volume was not saved"
wait_setting 'muted = true' 5 "the mute was not saved"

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

# The settings survive a restart; --fullscreen counts for its run only.
start_game --fullscreen
wait_trace '^volume 50 muted' 5
wait_trace 'fullscreen covers the screen' 10
xdotool key --window "$WIN" m  # a change that saves the settings
wait_trace '^volume 50$' 5
stop_game
grep -q '^fullscreen = false$' "$SETTINGS" || fail "--fullscreen was saved: $(cat "$SETTINGS")"
echo "ok: settings kept across a restart; --fullscreen played fullscreen and left the saved choice windowed"

# Settings files that are anything but a small file: the game starts at once with the
# defaults and one warning naming what it found.
while IFS='|' read -r name make warning; do
    rm -rf "$SETTINGS"
    eval "$make"
    start_game
    wait_trace '^volume 100$' 5
    [ "$(grep -c "ignoring the settings in $SETTINGS" "$WORK/out.txt")" = 1 ] &&
        grep -qF "($warning); using the defaults" "$WORK/out.txt" ||
        fail "$name: $(cat "$WORK/out.txt")"
    # The file's bytes never reach the terminal raw: no escape sequence.
    grep -q $'\x1b' "$WORK/out.txt" && fail "$name: an escape byte on standard error"
    stop_game
    echo "ok: settings.ini $name: started, '$warning'"
done <<EOF
garbled|printf '[sound]\nvolume = loud\n' >"\$SETTINGS"|line 2: volume is a whole number from 0 to 100
a named pipe|mkfifo "\$SETTINGS"|it is a named pipe, not a file
a folder|mkdir "\$SETTINGS"|it is a directory, not a file
a link to /dev/zero|ln -s /dev/zero "\$SETTINGS"|it is a character device, not a file
a 1 GB sparse file|truncate -s 1G "\$SETTINGS"|it is larger than 64 kB
a key that is a terminal escape|printf '[x]\\n\\033]0;owned\\007\\033[2J = 1\\n' >"\$SETTINGS"|line 2: unknown setting x.\\x1b]0;owned\\x07\\x1b[2J
EOF
# A byte-order mark is read, and a link stays a link: its target gets the new settings.
rm -rf "$SETTINGS"
mkdir -p "$WORK/dotfiles"
printf '\xef\xbb\xbf[sound]\nvolume = 30\n' >"$WORK/dotfiles/gryvel.ini"
ln -s "$WORK/dotfiles/gryvel.ini" "$SETTINGS"
start_game
wait_trace '^volume 30$' 5
xdotool key --window "$WIN" plus
wait_trace '^volume 40$' 5
stop_game
[ -L "$SETTINGS" ] && grep -q '^volume = 40$' "$WORK/dotfiles/gryvel.ini" ||
    fail "the link was not written through: $(ls -l "$SETTINGS")"
echo "ok: a byte-order mark read, and a linked settings.ini written through its link"

# On an 800 x 600 screen the window cannot fit; after fullscreen and back its title bar and
# top edge are on the screen all the same.
kill "$WM" 2>/dev/null || true
stop_x
start_x -screen 0 800x600x24
start_wm
rm -rf "$SETTINGS"
start_game
sleep 1
title_bar_top() {
    local y frame
    y="$(xwininfo -id "$WIN" | awk '/Absolute upper-left Y/ { print $4 }')"
    frame="$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //' | cut -d, -f3 | tr -d ' ')"
    echo $((y - frame))
}
top="$(title_bar_top)"
[ "$top" -ge 0 ] || fail "at the start the window's top is at $top, above the screen"
echo "ok: 800 x 600 screen: at the start the title bar's top is at y = $top"
xdotool key --window "$WIN" F11
wait_trace 'fullscreen covers the screen' 10
xdotool key --window "$WIN" F11
wait_trace '^windowed' 5
sleep 1
top="$(title_bar_top)"
[ "$top" -ge 0 ] || fail "back from fullscreen the window's top is at $top"
stop_game
echo "ok: 800 x 600 screen: back from fullscreen the title bar's top is at y = $top"
