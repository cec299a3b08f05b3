#!/usr/bin/env bash
# The project's scripts as their linters read them, every tracked one: the shell scripts with
# ShellCheck (.shellcheckrc), the page's JavaScript with ESLint (.eslintrc.json), the tests'
# Python with pyflakes. Prints each finding; exit code 1 if there is one.
#   bash scripts/check-lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
mapfile -t shell < <(git ls-files '*.sh')
mapfile -t javascript < <(git ls-files '*.js')
mapfile -t python < <(git ls-files '*.py')
shellcheck -x "${shell[@]}" || status=1
# Debian's ESLint finds its modules through NODE_PATH when the node on the PATH is not
# Debian's own; its plain formatter needs nothing more.
NODE_PATH=/usr/share/nodejs eslint --no-eslintrc -c .eslintrc.json -f unix "${javascript[@]}" ||
    status=1
/usr/bin/python3 -m pyflakes "${python[@]}" || status=1
if [ "$status" = 0 ]; then
    echo "lint: ${#shell[@]} shell scripts, ${#javascript[@]} JavaScript and ${#python[@]} Python files clean"
fi
exit "$status"
