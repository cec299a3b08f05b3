#!/usr/bin/env bash
# The README's two commands on a brand-new Debian 12 root, exactly as a new user runs them:
# a minimal root made by debootstrap from the Debian archive this machine's apt uses, a clean
# git clone of the project (what is committed, nothing else), then
#     bash scripts/setup.sh play    must build and end with the "no display" line, exit 0
#     bash scripts/setup.sh test    in the same folder, must pass
# in that order, the README's order. Only a clean root shows a missing install step: this
# machine keeps whatever was ever installed on it.
#
# GRYVEL_WERROR=ON, when set, goes in with them: CI builds there with warnings as errors.
#
# Needs root (debootstrap, chroot, mounts). The base root is cached as a tarball under
# $XDG_CACHE_HOME/gryvel/clean-room (rebuilt after 30 days), and so are the downloaded package
# files; the packages themselves are installed afresh every run. Everything mounted or made is
# removed on every way out. Logs of both commands: build/clean-room/.
#   bash scripts/clean-room.sh
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SUITE=bookworm
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/gryvel/clean-room"
LOGS="$ROOT/build/clean-room"
PLAY_LIMIT=40m
TEST_LIMIT=50m

say() { echo "clean room: $*"; }
die() {
    echo "clean room: FAIL: $*" >&2
    exit 1
}

[ "$(id -u)" = 0 ] || die "needs root (debootstrap, chroot and mounts)"
for tool in debootstrap git chroot findmnt; do
    command -v "$tool" >/dev/null || die "$tool is missing (apt-get install debootstrap git util-linux)"
done

# The Debian archive of this machine's apt sources: a one-line "deb URI SUITE ..." entry or a
# deb822 stanza whose Suites name the release.
debian_mirror() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v suite="$SUITE" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == suite) { print $(i - 1); exit } }' \
            "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v suite="$SUITE" '
            /^[ \t]*$/ { if (uri != "" && hit) { print uri; exit } uri = ""; hit = 0; next }
            tolower($1) == "uris:" { uri = $2 }
            tolower($1) == "suites:" { for (i = 2; i <= NF; i++) if ($i == suite) hit = 1 }
            END { if (uri != "" && hit) print uri }' "$file"
    done
}
MIRROR="$(debian_mirror | head -n 1)"
[ -n "$MIRROR" ] || die "no '$SUITE' entry in this machine's apt sources"

WORKDIR="$(mktemp -d /var/tmp/gryvel-clean-room.XXXXXX)"
CHROOT="$WORKDIR/root"

# Every way out: end what still runs inside, unmount (deepest first, repeated while the kernel
# still lists a mount under the root), remove the root.
cleanup() {
    local status=$? pid link mounts
    trap - EXIT INT TERM HUP
    for pid in /proc/[0-9]*; do
        link="$(readlink "$pid/root" 2>/dev/null || true)"
        case "$link" in "$CHROOT" | "$CHROOT"/*) kill -9 "${pid#/proc/}" 2>/dev/null || true ;; esac
    done
    for _ in 1 2 3 4 5; do
        mounts="$(findmnt -n -l -o TARGET | grep -F "$CHROOT/" | sort -ru || true)"
        [ -n "$mounts" ] || break
        while read -r mount; do umount -l "$mount" 2>/dev/null || true; done <<<"$mounts"
    done
    if findmnt -n -l -o TARGET | grep -qF "$CHROOT/"; then
        echo "clean room: could not unmount everything under $CHROOT; left in place" >&2
    else
        rm -rf "$WORKDIR"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# The base root: a cached minimal debootstrap, made anew when missing or older than 30 days.
mkdir -p "$CACHE/apt-archives" "$LOGS"
BASE="$CACHE/$SUITE-minbase.tar"
if [ -z "$(find "$BASE" -mtime -30 2>/dev/null)" ]; then
    say "making a minimal $SUITE root from $MIRROR"
    mkdir -p "$WORKDIR/base"
    debootstrap --variant=minbase "$SUITE" "$WORKDIR/base" "$MIRROR" >"$LOGS/debootstrap.log" 2>&1 ||
        die "debootstrap failed; see $LOGS/debootstrap.log"
    tar -C "$WORKDIR/base" -cf "$BASE.part" . && mv "$BASE.part" "$BASE"
    rm -rf "$WORKDIR/base"
fi
mkdir -p "$CHROOT"
tar -C "$CHROOT" -xf "$BASE"

# apt inside reads the same Debian sources as this machine's (those whose keys it has), with
# the same date checks: a dated archive snapshot has expired Release files.
rm -f "$CHROOT/etc/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    keyring_missing=0
    while read -r key; do
        [ -e "$CHROOT$key" ] || keyring_missing=1
    done < <(grep -o 'signed-by[=:][[:space:]]*[^] ]*' -i "$file" | sed 's/^[^=:]*[=:][[:space:]]*//')
    [ "$keyring_missing" = 0 ] && cp "$file" "$CHROOT${file}"
done
apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' >"$CHROOT/etc/apt/apt.conf.d/50clean-room" || true
cp /etc/resolv.conf "$CHROOT/etc/resolv.conf"

# A clean clone: what is committed, nothing that lies around in this work tree.
git clone --quiet "$ROOT" "$CHROOT/root/gryvel"
say "project at $(git -C "$CHROOT/root/gryvel" log -1 --format='%h %s')"

mount -t proc proc "$CHROOT/proc"
mount -t sysfs sysfs "$CHROOT/sys"
mount --rbind /dev "$CHROOT/dev"
mount --make-rslave "$CHROOT/dev"
mount -t tmpfs tmpfs "$CHROOT/tmp"
mount --bind "$CACHE/apt-archives" "$CHROOT/var/cache/apt/archives"

# Runs one README command inside, as root on a new machine: a login's plain environment, no
# display. Prints its time; keeps its output in the log.
run_command() {  # name, time limit, command
    local name="$1" limit="$2" command="$3" start code=0
    start=$(date +%s)
    chroot "$CHROOT" env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${GRYVEL_WERROR:+GRYVEL_WERROR="$GRYVEL_WERROR"} \
        timeout --kill-after=30s "$limit" bash -c "cd /root/gryvel && $command" \
        </dev/null >"$LOGS/$name.log" 2>&1 || code=$?
    ELAPSED=$(($(date +%s) - start))
    say "$command: exit $code in $((ELAPSED / 60)) min $((ELAPSED % 60)) s (log: $LOGS/$name.log)"
    return "$code"
}

run_command play "$PLAY_LIMIT" "bash scripts/setup.sh play" || {
    tail -n 30 "$LOGS/play.log" >&2
    die "the play command failed"
}
tail -n 3 "$LOGS/play.log" | grep -q "no display" || {
    tail -n 30 "$LOGS/play.log" >&2
    die "the play command did not end with the 'no display' line"
}
say "  $(tail -n 1 "$LOGS/play.log")"

run_command test "$TEST_LIMIT" "bash scripts/setup.sh test" || {
    # Each failed test's own output, then ctest's summary.
    awk '/\*\*\*(Failed|Timeout|Exception)/ { show = 1 } /^ *Start +[0-9]+:/ { show = 0 } show' \
        "$LOGS/test.log" | head -n 200 >&2
    grep -E -A 20 'tests failed out of' "$LOGS/test.log" >&2 || tail -n 40 "$LOGS/test.log" >&2
    die "the test command failed"
}
say "  $(grep -E 'tests passed|tests failed' "$LOGS/test.log" | tail -n 1)"
say "PASS"
