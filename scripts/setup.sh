#!/usr/bin/env bash
# One-step set-up on Debian 12: installs what is missing from Debian's packages, builds the game
# and its assets, then plays it or runs every test.
#   bash scripts/setup.sh play    build, generate the assets, start the game
#   bash scripts/setup.sh test    build, generate the assets, run all tests
#   bash scripts/setup.sh ci      the format and clang-tidy checks; the two commands above on a brand-new
#                                 Debian root (the clean room, which runs every test), built
#                                 with warnings as errors; the sanitizer builds and the fuzzers
set -euo pipefail

MODE="${1:-play}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build"

PACKAGES=(
    build-essential cmake pkg-config python3
    libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev libpng-dev zlib1g-dev
    libmp3lame-dev libmpg123-dev libx11-dev fonts-noto-cjk fonts-noto-cjk-extra
    libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
    libfluidsynth-dev musescore-general-soundfont povray
)
if [ "$MODE" != play ]; then
    # xfonts-base: the X core fonts that SDL's message box draws with; file: for cpack's
    # dpkg-shlibdeps; openbox: a window manager for the fullscreen test; x11-xserver-utils:
    # xrandr, for a screen-mode change; lintian and appstream: the package's checks; time: the
    # peak memory of a run; python3-numpy: the spectra of the sounds.
    PACKAGES+=(libgtest-dev googletest xvfb xfonts-base xdotool x11-utils x11-xserver-utils
        openbox imagemagick ffmpeg weston file lintian appstream time python3-numpy)
fi
if [ "$MODE" = ci ]; then
    PACKAGES+=(clang clang-format clang-tidy debootstrap git)
fi

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

case "$MODE" in
    play | test | ci) ;;
    *)
        echo "usage: $0 play|test|ci" >&2
        exit 2
        ;;
esac

install_missing
if [ "$MODE" = ci ]; then
    # Every tracked C++ file as clang-format writes it, before anything is built. Then the
    # clean room runs the test command, the whole suite, on a brand-new root, with compiler
    # warnings as errors (a player's build keeps them as warnings): building and testing here
    # as well would only repeat it. Then the sanitizer builds and the fuzzers.
    bash "$ROOT/scripts/check-format.sh"
    # clang-tidy's agreed checks (.clang-tidy) on every compiled file: a configured build
    # folder is all it needs.
    cmake -S "$ROOT" -B "$ROOT/build-tidy" -DGRYVEL_TESTS=ON >/dev/null
    bash "$ROOT/scripts/check-tidy.sh" "$ROOT/build-tidy"
    GRYVEL_WERROR=ON bash "$ROOT/scripts/clean-room.sh"
    bash "$ROOT/scripts/sanitize.sh" address
    bash "$ROOT/scripts/sanitize.sh" thread
    bash "$ROOT/scripts/fuzz.sh" 60
    exit 0
fi
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRYVEL_TESTS="$([ "$MODE" = play ] && echo OFF || echo ON)" \
    -DGRYVEL_WERROR="${GRYVEL_WERROR:-OFF}"
cmake --build "$BUILD" -j "$(nproc)"

if [ "$MODE" = play ]; then
    # The game reads images/ and sound/ from the current folder: the build writes them there.
    cd "$BUILD"
    exec ./gryvel
fi
ctest --test-dir "$BUILD" --output-on-failure -j 2
