#!/usr/bin/env bash
# The page's step times beside the native game's, in one run on this machine: 2,200 steps of
# the golden laps' player at densities 1 and 2, every step drawn, on one core (taskset -c 1),
# the page in headless Chromium (its test mode with &time), the native game in gryvel-sim --bench.
# Usage: bench/web_bench.sh [NATIVE_BUILD_DIR] [WEB_BUILD_DIR]   (defaults build, build-web)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
NATIVE="$(cd "${1:-$ROOT/build}" && pwd)"
WEB="$(cd "${2:-$ROOT/build-web}" && pwd)"
WORK="$(mktemp -d)"
PORT=18280
cp "$ROOT/tests/golden/lap-keys.txt" "$WEB/bench-keys.txt"
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$WEB" >/dev/null 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null; rm -f "$WEB/bench-keys.txt"; rm -rf "$WORK"' EXIT
sleep 1
printf '%-8s %-22s %-22s\n' density "page median/heaviest" "native median/heaviest"
for density in 1 2; do
    # Real time, not the virtual time of --dump-dom: the page's title says when it is done.
    taskset -c 1 chromium --headless --no-sandbox --disable-gpu --user-data-dir="$WORK/profile-$density" \
        --remote-debugging-port=$((18290 + ${density%.*})) \
        "http://127.0.0.1:$PORT/index.html?frames=2200&density=$density&keys=bench-keys.txt&time" \
        >/dev/null 2>&1 &
    BROWSER=$!
    page=""
    for _ in $(seq 1 600); do
        page="$(curl -s http://127.0.0.1:$((18290 + ${density%.*}))/json/list 2>/dev/null | sed -n 's/.*"title": "done \(.*\)",/\1/p' || true)"
        [ -n "$page" ] && break
        sleep 0.5
    done
    # The launcher starts the browser as its child: end every process of this profile.
    pkill -f -- "--user-data-dir=$WORK/profile-$density" || true
    wait "$BROWSER" 2>/dev/null || true
    native="$(cd "$NATIVE" && taskset -c 1 ./gryvel-sim --frames 2200 --bench --density "$density" \
        --keys "$ROOT/tests/golden/lap-keys.txt")"
    median="$(sed -n 's/^with software rendering:.*median *\([0-9.]*\) us.*/\1/p' <<<"$native")"
    slowest="$(sed -n 's/^slowest rendered step after the first: step [0-9]*, \([0-9.]*\) us/\1/p' <<<"$native")"
    page_median="$(awk '{print $2}' <<<"$page")"
    page_heaviest="$(awk '{print $5}' <<<"$page")"
    printf '%-8s %-22s %-22s\n' "$density" "$page_median / $page_heaviest ms" \
        "$(awk -v m="$median" -v s="$slowest" 'BEGIN { printf "%.2f / %.2f ms", m / 1000, s / 1000 }')"
done
