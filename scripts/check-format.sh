#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file is not as clang-format (with the project's
# .clang-format) would write it. `clang-format -i FILE` mends one.
#   bash scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: needs clang-format" >&2; exit 1; }
off=()
while IFS= read -r file; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || off+=("$file")
done < <(git ls-files '*.cpp' '*.h' '*.inc')
if [ ${#off[@]} -gt 0 ]; then
    echo "check-format: not as clang-format writes them (clang-format -i mends them):" >&2
    printf '  %s\n' "${off[@]}" >&2
    exit 1
fi
echo "check-format: $(git ls-files '*.cpp' '*.h' '*.inc' | wc -l) files as clang-format writes them"
