#!/usr/bin/env bash
# The programs that `cmake --install` (and so cpack) ships never contain the test hooks,
# whatever the build folder was configured with: only gryvel-hooked reads the fault injectors.
# Usage: shipped_programs.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"

# Every fault injector's name, read from the hooks' own source.
HOOKS="$(grep -o 'GRYVEL_TEST_[A-Z_]*' "$E2E_DIR/../../src/app/test_hooks.cpp" | sort -u)"
[ -n "$HOOKS" ] || fail "no hook names found in test_hooks.cpp"

has_hooks() { strings "$1" | grep -F -f <(echo "$HOOKS") >/dev/null; }

# The check itself works: the test program has them.
has_hooks "$BUILD/gryvel-hooked" || fail "gryvel-hooked has no test hooks, so this check proves nothing"

cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.txt" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.txt")"
programs=("$WORK"/prefix/lib/games/gryvel/*)
[ ${#programs[@]} -eq 2 ] || fail "expected two installed programs, found: ${programs[*]}"
for program in "${programs[@]}"; do
    if has_hooks "$program"; then fail "$(basename "$program") ships the test hooks"; fi
    echo "ok: installed $(basename "$program") has no test hook"
done
[ ! -e "$WORK/prefix/lib/games/gryvel/gryvel-hooked" ] || fail "gryvel-hooked is installed"
echo "PASS: shipped programs carry no test hooks"
