#!/usr/bin/env bash
# Builds the Debian packages from the build in build/: gryvel (the programs) and gryvel-data
# (the pictures and sounds, the same on every architecture), and says how to install them.
# A build folder made for another place (the project copied or moved with it) would package
# that other place's files: it is refused, with what to do.
#   bash scripts/package.sh
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    echo "package: no build in $BUILD yet: run bash scripts/setup.sh play (or test) first" >&2
    exit 1
fi
made_for="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")"
if [ "$made_for" != "$ROOT" ]; then
    echo "package: $BUILD was made for $made_for, not for this folder (copied or moved?)." >&2
    echo "package: remove it (rm -rf build), run bash scripts/setup.sh play, then this again." >&2
    exit 1
fi
cmake --build "$BUILD" -j "$(nproc)"
(cd "$BUILD" && cpack -G DEB)
echo
echo "Install them with:"
echo "  sudo apt install $(ls "$BUILD"/gryvel-data_*_all.deb) $(ls "$BUILD"/gryvel_*.deb)"
