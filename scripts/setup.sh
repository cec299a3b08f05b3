#!/usr/bin/env bash
# One-step set-up on Debian 12: installs what is missing from Debian's packages, builds the game
# and its assets, then plays it or runs every test.
#   bash scripts/setup.sh play    build, generate the assets, start the game
#   bash scripts/setup.sh test    build, generate the assets, run all tests
#   bash scripts/setup.sh web     build the game for the browser into build-web/ (and the native
#                                 build's assets it needs), and say how to serve it
#   bash scripts/setup.sh ci      the format, lint and clang-tidy checks; the two commands above on a brand-new
#                                 Debian root (the clean room, which runs every test), built
#                                 with warnings as errors; the sanitizer builds and the fuzzers;
#                                 the web page and its tests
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
    # peak memory of a run; python3-numpy: the spectra of the sounds; python3-scipy: the
    # filters of scripts/audio_figures.py.
    PACKAGES+=(libgtest-dev googletest xvfb xfonts-base xdotool x11-utils x11-xserver-utils
        openbox imagemagick ffmpeg weston file lintian appstream time python3-numpy python3-scipy)
fi
if [ "$MODE" = ci ]; then
    # The scripts' linters (scripts/check-lint.sh): shellcheck, ESLint and pyflakes.
    PACKAGES+=(clang clang-format clang-tidy debootstrap git shellcheck eslint pyflakes3)
fi
if [ "$MODE" = web ] || [ "$MODE" = ci ]; then
    # Emscripten compiles the game to WebAssembly; Chromium runs the page's tests headless,
    # driven over its debugging protocol by python3-websocket.
    PACKAGES+=(emscripten chromium imagemagick python3-websocket)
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
    play | test | ci | web) ;;
    *)
        echo "usage: $0 play|test|web|ci" >&2
        exit 2
        ;;
esac

install_missing
if [ "$MODE" = web ]; then
    # The page needs the native build's pictures and sounds, and its texts rendered natively
    # (the page has no font machinery). An existing native build keeps its settings.
    if [ -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD" >/dev/null
    else
        cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRYVEL_TESTS=OFF >/dev/null
    fi
    cmake --build "$BUILD" -j "$(nproc)" --target assets gryvel-web-texts gryvel-sim
    WEB="$ROOT/build-web"
    # Debian's Emscripten finds its JavaScript modules there.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S "$ROOT" -B "$WEB" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$WEB" -j "$(nproc)"
    mkdir -p "$WEB/images" "$WEB/sound"
    cp "$BUILD"/images/*.png "$WEB/images/"
    cp "$BUILD"/sound/*.mp3 "$WEB/sound/"
    "$BUILD/gryvel-web-texts" "$WEB"
    gzip -9nf "$WEB/texts/masks.bin"
    echo
    echo "The page is in $WEB. Serve it and open it in a browser:"
    echo "  cd $WEB && python3 -m http.server 8000"
    echo "  then open http://127.0.0.1:8000/"
    exit 0
fi
if [ "$MODE" = ci ]; then
    # Every tracked C++ file as clang-format writes it, before anything is built. Then the
    # clean room runs the test command, the whole suite, on a brand-new root, with compiler
    # warnings as errors (a player's build keeps them as warnings): building and testing here
    # as well would only repeat it. Then the sanitizer builds and the fuzzers.
    bash "$ROOT/scripts/check-format.sh"
    # The shell scripts, the page's JavaScript and the tests' Python, linted.
    bash "$ROOT/scripts/check-lint.sh"
    # clang-tidy's agreed checks (.clang-tidy) on every compiled file: a configured build
    # folder is all it needs.
    cmake -S "$ROOT" -B "$ROOT/build-tidy" -DGRYVEL_TESTS=ON >/dev/null
    bash "$ROOT/scripts/check-tidy.sh" "$ROOT/build-tidy"
    GRYVEL_WERROR=ON bash "$ROOT/scripts/clean-room.sh"
    bash "$ROOT/scripts/sanitize.sh" address
    bash "$ROOT/scripts/sanitize.sh" thread
    bash "$ROOT/scripts/fuzz.sh" 60
    # The web page, built with the native build's pictures and sounds, and its tests in
    # Chromium: its frames byte for byte the runner's, its messages, the page in real time.
    bash "$ROOT/scripts/setup.sh" web
    bash "$ROOT/tests/web/run.sh" "$BUILD" "$ROOT/build-web"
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
