#!/usr/bin/env bash
# The Debian packages as Debian would judge them: cpack builds gryvel and gryvel-data, and
# `lintian --pedantic -I` finds no error, no warning and no information tag in either (such as
# an architecture-dependent package holding much of /usr/share: the data has its own);
# both programs are stripped and hardened (full RELRO, BIND_NOW,
# fortified functions, a stack protector) and carry no test hook; the AppStream file passes
# `appstreamcli validate --pedantic`.
# Usage: lintian.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"
BUILD="$(cd "$1" && pwd)"
PROJECT="$(cd "$E2E_DIR/../.." && pwd)"
command -v lintian >/dev/null || fail "lintian is not installed"
# A sanitizer build is never shipped, and goes without the hardening flags by design.
if grep -q '^GRYVEL_SANITIZE:STRING=.' "$BUILD/CMakeCache.txt"; then
    echo "skipped: a sanitizer build is not the package"
    exit 77
fi

(cd "$BUILD" && cpack -G DEB -B "$WORK/package" >"$WORK/cpack.txt" 2>&1) ||
    fail "cpack failed: $(cat "$WORK/cpack.txt")"
DEB="$(ls "$WORK"/package/gryvel_*.deb)"
DATA="$(ls "$WORK"/package/gryvel-data_*.deb)"
# Run as root, lintian says so on standard error; that line is not about the package.
lintian --pedantic --display-info --tag-display-limit 0 "$DEB" "$DATA" >"$WORK/lintian.txt" 2>&1 || true
grep -v "^running with root privileges" "$WORK/lintian.txt" || true
if grep -E '^(E|W|I): ' "$WORK/lintian.txt" >/dev/null; then
    fail "lintian found errors, warnings or information tags"
fi
grep -q 'arch-dep-package-has-big-usr-share' "$WORK/lintian.txt" &&
    fail "the architecture-dependent package still holds the data"
echo "ok: lintian --pedantic -I on both packages: no E:, W: or I: lines ($(grep -c '^[PX]: ' "$WORK/lintian.txt" || true) pedantic or experimental notes)"

dpkg-deb -x "$DEB" "$WORK/root"
for program in gryvel gryvel-shothit; do
    binary="$WORK/root/usr/lib/games/gryvel/$program"
    # Whole outputs first: grep -q would close the pipe early, and pipefail would count that.
    kind="$(file -b "$binary")"
    dynamic="$(readelf -d "$binary")"
    segments="$(readelf -lW "$binary")"
    symbols="$(readelf -sW --dyn-syms "$binary")"
    text="$(strings "$binary")"
    grep -q ', stripped' <<<"$kind" || fail "$program is not stripped"
    grep -Eq 'BIND_NOW|FLAGS.*\bNOW\b' <<<"$dynamic" || fail "$program lacks BIND_NOW"
    grep -q GNU_RELRO <<<"$segments" || fail "$program lacks RELRO"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program: no stack protector"
    grep -q '_chk@' <<<"$symbols" || fail "$program: no fortified functions"
    grep -q GRYVEL_TEST_ <<<"$text" && fail "$program carries test hooks"
    echo "ok: $program: stripped, RELRO, BIND_NOW, stack protector, fortified, no test hooks"
done
appstreamcli validate --pedantic "$PROJECT/packaging/io.github.gryvel.metainfo.xml" ||
    fail "the AppStream file does not validate"
