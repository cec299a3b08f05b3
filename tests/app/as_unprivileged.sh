#!/usr/bin/env bash
# Runs a test program as an unprivileged user when started as root, as CI is: root may write
# anywhere, so a test of what a player without the permission meets would prove nothing (and
# skips itself). Fails when the program's tests were skipped all the same.
#   as_unprivileged.sh PROGRAM [ARGS...]
set -euo pipefail
runner=()
if [ "$(id -u)" = 0 ]; then runner=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
status=0
output="$(cd /tmp && HOME=/tmp "${runner[@]}" "$@" 2>&1)" || status=$?
echo "$output"
[ "$status" = 0 ] || exit "$status"
if grep -q "SKIPPED" <<<"$output"; then
    echo "FAIL: skipped, even as $(id -un 65534 2>/dev/null || echo 65534)"
    exit 1
fi
