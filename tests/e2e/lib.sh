# shellcheck shell=bash
# Helpers for the end-to-end tests: a private X server, window lookups, PNG pixel checks.
# Sourced by the test scripts; every helper fails the test with a message on error.

set -euo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d /tmp/gryvel-e2e.XXXXXX)"
XVFB_PID=""

cleanup() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
    [ -z "$FAILED" ] || exit 1
}
trap cleanup EXIT
# Keep the work folder for a look: GRYVEL_E2E_KEEP=1
[ -n "${GRYVEL_E2E_KEEP:-}" ] && trap - EXIT

# GRYVEL_E2E_KEEP_GOING=1 reports every failure and goes on (to list what an older build
# gets wrong); the test still ends with exit code 1.
FAILED=""
fail() {
    echo "FAIL: $*" >&2
    [ -n "${GRYVEL_E2E_KEEP_GOING:-}" ] || exit 1
    FAILED=1
}

# Starts Xvfb on the first free display number and exports DISPLAY; extra arguments go to Xvfb.
# The server counts as ours only once its lock file holds its PID: a server of an earlier test
# may still be going away.
start_x() {
    local n
    for n in $(seq 40 99); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            # -noreset: the server otherwise resets as a case's last client leaves, and the next
            # case's game, starting in that moment, finds no display.
            Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" >"$WORK/xvfb.log" 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$n"
            for _ in $(seq 1 50); do
                kill -0 "$XVFB_PID" 2>/dev/null || break  # lost the race for :$n
                if grep -qw "$XVFB_PID" "/tmp/.X$n-lock" 2>/dev/null &&
                    xdpyinfo >/dev/null 2>&1; then
                    return 0
                fi
                sleep 0.1
            done
            kill "$XVFB_PID" 2>/dev/null || true
            XVFB_PID=""
        fi
    done
    fail "no free X display number"
}

# Stops the X server that start_x started.
stop_x() {
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

# Makes $WORK/game a fresh copy of the generated assets in $BUILD, readable by every user, for
# a case to break.
fresh_copy() {
    rm -rf "$WORK/game"
    mkdir -p "$WORK/game"
    cp -r "$BUILD/images" "$BUILD/sound" "$WORK/game/"
    chmod -R a+rX "$WORK/game"
}

# Prints the id of the first window whose name matches the regex, waiting up to $2 seconds
# (40 by default: a machine busy with builds may take long to show a first window; the wait
# ends as soon as it shows).
wait_window() {
    wait_game_window "$1" "" "" "${2:-40}"
}

# Like wait_window for the game started as process $2 writing to $3: gives up at once when the
# game has ended, and says what it printed, rather than waiting the full time in the dark. With
# no process given, it waits for the window alone.
wait_game_window() {
    local pattern="$1" pid="$2" out="$3" seconds="${4:-40}" id=""
    for _ in $(seq 1 $((seconds * 10))); do
        id="$(xdotool search --name "$pattern" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            # (Called in a command substitution, which cannot wait for the game: no exit code.)
            fail "the game ended before showing $pattern: $(grep -v ALSA "$out")"
        fi
        sleep 0.1
    done
    if [ -z "$out" ]; then
        fail "no window named $pattern within $seconds s"
    else
        fail "no window named $pattern within $seconds s; the game printed: $(grep -v ALSA "$out")"
    fi
}

# The id of the first window named exactly $1 as xwininfo prints it, or nothing. SDL's message
# box names itself in a text encoding that xdotool's name search cannot read; xwininfo prints
# it as UTF-8 only in a UTF-8 locale, which a new machine's plain environment may not have.
find_window_tree() {
    LC_ALL=C.UTF-8 xwininfo -root -tree | grep -F "\"$1\"" | grep -o '0x[0-9a-f]*' | head -n 1 ||
        true
}

# Like wait_window, for a window found by find_window_tree.
wait_window_tree() {
    local name="$1" seconds="${2:-40}" id=""
    for _ in $(seq 1 $((seconds * 10))); do
        id="$(find_window_tree "$name")"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    fail "no window named $name within $seconds s"
}

# Starts $GAME in the folder $WORK/empty (which lacks the images) and waits for its image
# message box; sets PID and BOX. The game's output goes to $WORK/out.txt.
# On Xvfb, SDL's own box now and then fails to open (the game then gives the text on standard
# error and ends, as it should): such a start is tried again, up to three times.
start_with_box() {
    local attempt id
    for attempt in 1 2 3; do
        (cd "$WORK/empty" && SDL_AUDIODRIVER=dummy "$GAME") >"$WORK/out.txt" 2>&1 &
        PID=$!
        for _ in $(seq 1 450); do  # generous: a sanitizer build on a busy machine is slow
            id="$(find_window_tree 'D2Dデモ')"
            if [ -n "$id" ]; then
                # shellcheck disable=SC2034  # for the test that asked
                BOX="$id"
                return 0
            fi
            kill -0 "$PID" 2>/dev/null || break
            sleep 0.1
        done
        wait_exit "$PID" 5
        grep -q "cannot show a message box" "$WORK/out.txt" ||
            fail "no message box and no word why: $(cat "$WORK/out.txt")"
        echo "   (attempt $attempt: SDL could not open its box; the text went to standard error)"
    done
    fail "no message box in three starts: $(cat "$WORK/out.txt")"
}

# Waits up to $2 seconds for child process $1 to end and sets EXIT_CODE. (Not in a $(...)
# subshell: only the shell that started the process can collect its exit code.)
EXIT_CODE=""
# shellcheck disable=SC2034  # EXIT_CODE is read by the tests
wait_exit() {
    local pid="$1" seconds="${2:-15}"
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            EXIT_CODE=0
            wait "$pid" || EXIT_CODE=$?
            return 0
        fi
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    fail "process $pid still running after $seconds s"
}

# Saves a screenshot of window $1 as an 8-bit RGB PNG at $2.
screenshot() {
    /usr/bin/import -window "$1" -depth 8 "png24:$2" || fail "screenshot of window $1 failed"
}

# Prints statistics of a PNG: "width height mean distinct" (mean brightness 0..255).
png_stats() {
    python3 "$E2E_DIR/png_stats.py" "$1"
}
