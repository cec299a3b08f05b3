#!/usr/bin/env bash
# The web page's tests: its frames against the runner's, its messages on bad input, and the
# page played in real time. Run by CI after `bash scripts/setup.sh web`.
# Usage: tests/web/run.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
status=0
for test in web_pixels web_errors web_play web_phone web_realtime; do
    echo "== $test"
    start=$SECONDS
    if bash "$HERE/$test.sh" "$1" "$2"; then
        echo "== $test passed in $((SECONDS - start)) s"
    else
        echo "== $test FAILED"
        status=1
    fi
done
exit $status
