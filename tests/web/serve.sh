# shellcheck shell=bash
# Helpers for the web page's tests, sourced after e2e/lib.sh: the page served over loopback
# (python3 -m http.server, as a player would) and driven by headless Chromium.

PAGE_PORT=""
PAGE_SERVER=""

# The tests' arguments, NATIVE_BUILD_DIR WEB_BUILD_DIR, as NATIVE and WEB (and the project's
# folder as ROOT); fails without Chromium or a web build.
# shellcheck disable=SC2034  # for the tests that call it
web_test_folders() {
    NATIVE="$(cd "$1" && pwd)"
    WEB="$(cd "$2" && pwd)"
    ROOT="$(cd "$E2E_DIR/../.." && pwd)"
    command -v chromium >/dev/null || fail "chromium is not installed (bash scripts/setup.sh web)"
    [ -f "$WEB/gryvel.wasm" ] || fail "no web build in $WEB (bash scripts/setup.sh web)"
}

# Fails unless Debian's Python can drive Chromium over its debugging protocol (cdp.py).
need_websocket() {
    /usr/bin/python3 -c 'import websocket' 2>/dev/null ||
        fail "python3-websocket is not installed (bash scripts/setup.sh web)"
}

# Serves FOLDER on a free loopback port (PAGE_PORT).
serve_page() {
    local folder="$1" port
    for port in $(seq 18100 18199); do
        # A port another server holds (one left by an earlier run, serving another folder)
        # would answer for ours: only a free one is taken.
        python3 -c "import socket, sys; s = socket.socket(); s.bind(('127.0.0.1', $port))" \
            2>/dev/null || continue
        /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$folder" \
            >"$WORK/http-$port.log" 2>&1 &
        PAGE_SERVER=$!
        for _ in $(seq 1 50); do
            if ! kill -0 "$PAGE_SERVER" 2>/dev/null; then break; fi
            if python3 -c "import urllib.request as u; u.urlopen('http://127.0.0.1:$port/index.html')" \
                2>/dev/null && kill -0 "$PAGE_SERVER" 2>/dev/null; then
                PAGE_PORT=$port
                return 0
            fi
            sleep 0.1
        done
        kill "$PAGE_SERVER" 2>/dev/null || true
    done
    fail "no free port to serve the page on"
}

stop_page() {
    [ -n "$PAGE_SERVER" ] && kill "$PAGE_SERVER" 2>/dev/null || true
    PAGE_SERVER=""
}

# The page's DOM once its test mode is done (or failed), from headless Chromium's --dump-dom.
dump_page() {
    local page="$1"
    # A new profile each time: nothing from the browser's cache of an earlier load.
    rm -rf "$WORK/chromium-profile"
    timeout 300 chromium --headless --no-sandbox --disable-gpu --disable-dev-shm-usage \
        --user-data-dir="$WORK/chromium-profile" --virtual-time-budget=600000 \
        --dump-dom "http://127.0.0.1:$PAGE_PORT/$page" 2>"$WORK/chromium.log"
}

# Writes the PNG the page's test mode put in #frame to OUT; false (with the page's message on
# standard error) when the page ended without one.
page_frame() {
    local page="$1" out="$2"
    dump_page "$page" >"$WORK/dom.html" || true
    if ! grep -q '<title>done</title>' "$WORK/dom.html"; then
        echo "the page ended as: $(grep -o '<title>[^<]*' "$WORK/dom.html" | head -n 1);" \
            "$(grep -o 'id="status"[^<]*' "$WORK/dom.html" | head -n 1)" >&2
        return 1
    fi
    grep -o 'data:image/png;base64,[A-Za-z0-9+/=]*' "$WORK/dom.html" |
        sed 's/^data:image\/png;base64,//' | base64 -d >"$out"
}
