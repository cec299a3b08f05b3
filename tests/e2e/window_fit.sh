#!/usr/bin/env bash
# The window fits its screen, under Xvfb with openbox framing it: on a screen whose work area
# holds 600 x 720 and the frame (1920 x 1080) the window is 600 x 720; on a laptop's 1366 x 768
# with a 32-row panel (openbox's margins), on 1280 x 720 and on 800 x 600 it starts scaled
# down, its shape kept, with the whole frame and title bar inside the work area, and the field
# drawn whole in it (no black bars, the stage's colours). Then the controls' line over the
# cover at the start goes at the first key. Screenshots of each screen are kept in the build
# folder's window-fit/ for a look.
# Usage: window_fit.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
command -v openbox >/dev/null || fail "openbox is not installed"
SHOTS="$BUILD/window-fit"
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
export XDG_CONFIG_HOME="$WORK/config" HOME="$WORK/home"
mkdir -p "$HOME"
WM=""
trap 'kill $WM 2>/dev/null || true; cleanup' EXIT

# The window's outer rectangle (its frame included) and the work area, as x y width height.
# xwininfo's absolute corner is the client area's (xdotool's counts the frame twice).
outer_rect() {
    local id="$1" X Y WIDTH HEIGHT left right top bottom
    read -r X Y WIDTH HEIGHT < <(xwininfo -id "$id" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS |
        sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p')
    local x=$((X - ${left:-0})) y=$((Y - ${top:-0}))
    local w=$((WIDTH + ${left:-0} + ${right:-0})) h=$((HEIGHT + ${top:-0} + ${bottom:-0}))
    echo "$x $y $w $h $WIDTH $HEIGHT ${top:-0}"
}
work_area() { xprop -root _NET_WORKAREA | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\).*/\1 \2 \3 \4/p'; }

while read -r name screen panel expect; do
    start_x -screen 0 "${screen}x24"
    sed "s|<bottom>0</bottom>|<bottom>$panel</bottom>|" /etc/xdg/openbox/rc.xml >"$WORK/rc.xml"
    openbox --sm-disable --config-file "$WORK/rc.xml" >/dev/null 2>&1 &
    WM=$!
    for _ in $(seq 1 50); do xprop -root _NET_WORKAREA >/dev/null 2>&1 && break; sleep 0.1; done
    : >"$WORK/trace.txt"
    (cd "$BUILD" && SDL_AUDIODRIVER=dummy GRYVEL_TRACE="$WORK/trace.txt" ./gryvel) >"$WORK/out.txt" 2>&1 &
    GAME=$!
    WIN="$(wait_game_window '^KESTRIVAN MORVALENT$' "$GAME" "$WORK/out.txt" 60)" || exit 1
    # The frame comes with the map, and the window is fitted to it then.
    for _ in $(seq 1 100); do
        xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [0-9]' && break
        sleep 0.1
    done
    for _ in $(seq 1 300); do
        [ "$(awk '/^paint/ { n++ } END { print n + 0 }' "$WORK/trace.txt")" -ge 20 ] && break
        sleep 0.1
    done
    sleep 0.5
    read -r x y w h cw ch top < <(outer_rect "$WIN")
    read -r wx wy ww wh < <(work_area)
    echo "$name: window $w x $h at $x,$y (client $cw x $ch, title bar $top); work area $ww x $wh at $wx,$wy"
    [ "$x" -ge "$wx" ] && [ "$y" -ge "$wy" ] && [ $((x + w)) -le $((wx + ww)) ] &&
        [ $((y + h)) -le $((wy + wh)) ] || fail "$name: the window is not whole on the work area"
    [ "$top" -gt 0 ] || fail "$name: no title bar"
    if [ "$expect" = fixed ]; then
        [ "$cw x $ch" = "600 x 720" ] || fail "$name: the window is $cw x $ch, not 600 x 720"
    else
        [ "$ch" -lt 720 ] || fail "$name: the window was not scaled down"
        python3 -c "import sys; sys.exit(0 if abs($cw / $ch - 600 / 720) < 0.01 else 1)" ||
            fail "$name: the client area $cw x $ch lost the field's shape"
    fi
    import -window root -depth 8 "png24:$SHOTS/$name.png" 2>/dev/null || true
    screenshot "$WIN" "$WORK/client.png"
    # The field fills the client area: no black bars at its sides or its top and bottom.
    python3 - "$WORK/client.png" <<'PY' || fail "$name: the field is not drawn whole in the window"
import sys, subprocess
size = subprocess.run(["identify", "-format", "%w %h", sys.argv[1]], capture_output=True, text=True).stdout.split()
w, h = int(size[0]), int(size[1])
raw = subprocess.run(["convert", sys.argv[1], "-depth", "8", "rgb:-"], capture_output=True).stdout
def column_mean(x):
    return sum(sum(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for y in range(0, h, 4)) / (3 * len(range(0, h, 4)))
def row_mean(y):
    return sum(sum(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(0, w, 4)) / (3 * len(range(0, w, 4)))
edges = [column_mean(1), column_mean(w - 2), row_mean(1), row_mean(h - 2)]
print("edges' mean brightness", [round(e) for e in edges])
sys.exit(0 if min(edges) > 3 else 1)
PY
    if [ "$name" = laptop ]; then
        # The controls' line over the cover, gone at the first key.
        grep -q '^caption .*Arrows move' "$WORK/trace.txt" || fail "no controls' line at the start"
        xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
        xdotool key --window "$WIN" Left
        for _ in $(seq 1 100); do
            grep -q '^caption none' "$WORK/trace.txt" && break
            sleep 0.1
        done
        grep -q '^caption none' "$WORK/trace.txt" || fail "the controls' line stayed after a key"
        echo "ok: the controls' line over the cover, gone after the first key"
    fi
    # Closed as a player closes it: the window manager's Alt+F4.
    xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
    xdotool key alt+F4
    wait_exit "$GAME" 15
    [ "$EXIT_CODE" = 0 ] || fail "$name: exit code $EXIT_CODE"
    kill "$WM" 2>/dev/null || true
    wait "$WM" 2>/dev/null || true
    stop_x
    echo "ok: $name ($screen, a $panel-row panel): the whole window on the work area"
done <<'SCREENS'
desktop 1920x1080 0 fixed
laptop 1366x768 32 scaled
small-laptop 1280x720 0 scaled
old-screen 800x600 0 scaled
SCREENS
echo "PASS: the window fits its screen"
