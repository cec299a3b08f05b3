#!/usr/bin/env bash
# The page played over Chromium's debugging protocol (web_play.py): stored volumes, held
# command keys, a pad and a key together, key scripts unfit to replay, the music when the
# sound starts late, the listeners while it waits.
# Usage: web_play.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/serve.sh"
web_test_folders "$@"
need_websocket
serve_page "$WEB"
trap 'rm -f "$WEB"/test-*.txt; stop_page; cleanup' EXIT
# The step of the first music cue, as the runner plays it.
(cd "$NATIVE" && ./gryvel-sim --frames 100 --cues "$WORK/cues.txt") || fail "gryvel-sim --cues failed"
cue="$(awk '$2 == "bgm001" { print $1; exit }' "$WORK/cues.txt")"
[ -n "$cue" ] || fail "no music cue in the first 100 steps"
/usr/bin/python3 "$(dirname "$0")/web_play.py" "http://127.0.0.1:$PAGE_PORT" "$WEB" "$WORK" "$cue" ||
    fail "the page's play cases"
