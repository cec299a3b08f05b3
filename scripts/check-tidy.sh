#!/usr/bin/env bash
# clang-tidy over every compiled file of the project, with the checks in .clang-tidy; any
# finding fails (CI runs it). Needs a configured build folder (compile_commands.json).
#   bash scripts/check-tidy.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
[ -f "$BUILD/compile_commands.json" ] || {
    echo "check-tidy: no $BUILD/compile_commands.json: configure the build first" >&2
    exit 2
}
# The project's own sources, as the build compiles them.
mapfile -t FILES < <(python3 - "$BUILD/compile_commands.json" "$ROOT" <<'PY'
import json, os, sys
root = sys.argv[2]
for entry in json.load(open(sys.argv[1])):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + os.sep) and "/build" not in path[len(root):]:
        print(path)
PY
)
LOG="$(mktemp)"
trap 'rm -f "$LOG"' EXIT
status=0
printf '%s\n' "${FILES[@]}" | sort -u |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$BUILD" --quiet >"$LOG" 2>&1 || status=$?
if [ "$status" != 0 ]; then
    grep -E "(warning|error):" "$LOG" | sort -u | head -n 100
    echo "check-tidy: findings above (checks: .clang-tidy)"
    exit 1
fi
echo "check-tidy: ${#FILES[@]} files clean"
