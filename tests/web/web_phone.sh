#!/usr/bin/env bash
# The start screen and the page on a phone, over Chromium's debugging protocol (web_phone.py);
# its screenshots are kept in the build folder's web-shots/ for a look.
# Usage: web_phone.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/serve.sh"
web_test_folders "$@"
need_websocket
serve_page "$WEB"
trap 'stop_page; cleanup' EXIT
status=0
/usr/bin/python3 "$(dirname "$0")/web_phone.py" "http://127.0.0.1:$PAGE_PORT" "$WORK" || status=1
rm -rf "$NATIVE/web-shots" && cp -r "$WORK/shots" "$NATIVE/web-shots" 2>/dev/null || true
[ "$status" = 0 ] || fail "the page's phone and start cases"
