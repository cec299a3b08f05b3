#!/usr/bin/env bash
# Checks every #include in src/, tools/, bench/ and tests/ as the compiler reads it (any spacing
# around the #, quoted or angle brackets, relative paths resolved against the including file)
# against the layers:
#   base  <-  gfx, sound  <-  game  <-  frame  <-  app
# The game sees only the surface and sound-player interfaces of gfx and sound. The tools and the
# benchmark may use every layer but app; the tests mirror the layers, and the game's use none of
# the platform. Only gfx, sound and app (and the asset generator, the benchmark and the tests
# of those layers) name the platform's
# libraries (SDL, Cairo, Pango, libpng, libmpg123, X11); the runner may decode MP3s. Prints each offending line;
# exit code 1 if there is one.
#   bash scripts/check-layers.sh [ROOT]
set -euo pipefail
ROOT="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
exec python3 - "$ROOT" <<'PY'
import os, re, sys

root = sys.argv[1]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYERS = ["base", "gfx", "sound", "game", "frame", "app"]
BELOW_APP = {"base", "gfx", "sound", "game", "frame"}
# What each part of the house may include (its own folder always).
MAY = {
    "src/base": set(),
    "src/gfx": {"base"},
    "src/sound": {"base"},
    "src/game": {"base", "gfx:interface", "sound:interface"},
    "src/frame": {"base", "gfx", "sound:interface", "game"},
    "src/app": BELOW_APP,
    "tools/sim": BELOW_APP,
    "tools/assetgen": BELOW_APP,
    "bench": BELOW_APP | {"sim"},
    # The tests mirror the house: each may use its own layer and those below it, the runner's
    # helpers (a busy player, the dumps) and, for the game's, the draw list they read.
    "tests/base": {"base"},
    "tests/gfx": {"base", "gfx"},
    "tests/sound": {"base", "sound"},
    "tests/game": {"base", "gfx:interface", "gfx/draw_list.h", "sound:interface", "game",
                   "sim/busy_keys.h", "sim/state_dump.h", "sim/sim_options.h"},
    "tests/frame": BELOW_APP | {"sim"},
    "tests/app": BELOW_APP | {"app", "sim"},
    "tests/tools": BELOW_APP | {"assetgen", "sim"},
    "tests/fuzz": BELOW_APP | {"sim"},
}
INTERFACES = {
    "gfx": {"drawing_surface.h", "glow_line.h"},
    "sound": {"sound_player.h", "recording_sound_player.h", "sound_files.h", "restart_fade.h"},
}
PLATFORM = re.compile(r'^(SDL|SDL2/|cairo|pango|png\.h|mpg123|X11/|libav|libsw)')
PLATFORM_OK = {"src/gfx", "src/sound", "src/app", "tools/assetgen", "bench", "tests/gfx",
               "tests/sound", "tests/app", "tests/tools", "tests/fuzz"}
PLATFORM_SOME = {"tools/sim": re.compile(r'^(mpg123|libav|libsw)')}

def part_of(path):
    rel = os.path.relpath(path, root)
    pieces = rel.split(os.sep)
    if pieces[0] in ("src", "tools", "tests") and len(pieces) > 2:
        return pieces[0] + "/" + pieces[1]
    return pieces[0]

def layer_of(part):
    # The name an include uses for a part: src/gfx -> gfx, tools/sim -> sim.
    return part.split("/")[-1]

bad = 0
def report(file, number, line, why):
    global bad
    bad = 1
    print(f"{os.path.relpath(file, root)}:{number}: {line.strip()}   <- {why}")

for top in ("src", "tools", "bench", "tests"):
    for folder, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            file = os.path.join(folder, name)
            part = part_of(file)
            if part not in MAY:
                report(file, 0, "", f"{part} is no known part of the house")
                continue
            allowed = MAY[part]
            with open(file, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    bracket, target = m.groups()
                    resolved = None
                    if bracket == '"':
                        near = os.path.normpath(os.path.join(folder, target))
                        if os.path.exists(near):
                            resolved = near
                    if resolved is None:
                        for base in ("src", "tools"):
                            candidate = os.path.normpath(os.path.join(root, base, target))
                            first = target.split("/")[0]
                            if first not in ("..", ".") and os.path.exists(candidate):
                                resolved = candidate
                                break
                    if resolved is None:
                        some = PLATFORM_SOME.get(part)
                        if PLATFORM.match(target) and part not in PLATFORM_OK and \
                                not (some is not None and some.match(target)):
                            report(file, number, line,
                                   f"{part} never includes the platform's libraries")
                        continue
                    to = part_of(resolved)
                    if to == part:
                        continue
                    layer = layer_of(to)
                    header = os.path.basename(resolved)
                    if layer in allowed:
                        continue
                    if f"{layer}:interface" in allowed and header in INTERFACES.get(layer, ()):
                        continue
                    if f"{layer}/{header}" in allowed:  # one header of a layer, by name
                        continue
                    report(file, number, line, f"{part} may not include {to}/")
if not bad:
    print("layers: every include points down")
sys.exit(bad)
PY
