#!/usr/bin/env bash
# The layer check reads what the compiler read: each include below, however disguised, is
# compiled in a small tree of the house's shape (with the project's layers.txt) and must be
# caught; the allowed ones must pass. A case that does not compile is a fault of this test.
# Cases with a target are compiled as CMake compiles that target's objects (the dependency
# file under CMakeFiles/TARGET.dir/), whose part the check takes from layers.txt wherever the
# source is: outside the tree (@OUT) or generated in build/. A second file's text "@LINK PATH"
# makes it a hard link of PATH.
set -euo pipefail
PROJECT="$(cd "$(dirname "$0")/../.." && pwd)"
CHECK="$PROJECT/scripts/check-layers.sh"
TREE="$(mktemp -d)"
OUT="$(mktemp -d)"
trap 'rm -rf "$TREE" "$OUT"' EXIT
cp "$PROJECT/layers.txt" "$TREE/"
for header in src/app/window_proc.h src/app/game_app.h src/game/world.h src/gfx/software_device.h \
    src/gfx/drawing_surface.h src/sound/sound_player.h src/base/debug_trace.h src/frame/step_loop.h \
    tools/sim/state_dump.h tools/sim/step_reports.h src/gfx/draw_list.h; do
    mkdir -p "$TREE/$(dirname "$header")"
    echo "#pragma once" >"$TREE/$header"
done
# The game's interface headers, as the build's interface library lists them.
mkdir -p "$TREE/build/include/gryvel_surface/gfx" "$TREE/bench" "$TREE/tests/game" "$TREE/tests/gfx"
ln -s "$TREE/src/gfx/drawing_surface.h" "$TREE/build/include/gryvel_surface/gfx/drawing_surface.h"
# A platform library's header where the compiler finds it.
mkdir -p "$TREE/usr/SDL2"
echo "#pragma once" >"$TREE/usr/SDL2/SDL.h"
echo "#pragma once" >"$TREE/usr/expat.h"  # a library no part's row names

failures=0
# file | its text (printf %b: \n is a new line) | 1 when the check must fail
#     [| another file | its text [| the target compiling the file]]
while IFS='|' read -r file text must_fail other other_text target; do
    find "$TREE/src" "$TREE/tools" "$TREE/bench" "$TREE/tests" -name 'probe*' -delete
    rm -rf "$TREE/build/probe.o.d" "$TREE/build/cases" "$TREE/build/generated" "$TREE/tools/base" "${OUT:?}"/*
    source_path="${file/#@OUT/$OUT}"
    [ "$source_path" = "$file" ] && source_path="$TREE/$file"
    mkdir -p "$(dirname "$source_path")"
    printf '%b\n' "$text" >"$source_path"
    if [ -n "$other" ]; then
        mkdir -p "$(dirname "$TREE/$other")"
        if [[ "$other_text" == "@LINK "* ]]; then
            ln "$TREE/${other_text#@LINK }" "$TREE/$other"
        else
            printf '%b\n' "$other_text" >"$TREE/$other"
        fi
    fi
    depfile="$TREE/build/probe.o.d"
    if [ -n "$target" ]; then
        depfile="$TREE/build/cases/CMakeFiles/$target.dir/probe.cpp.o.d"
        mkdir -p "$(dirname "$depfile")"
    fi
    if ! g++ -std=c++17 -fsyntax-only -w -MD -MF "$depfile" -I "$TREE/src" \
        -I "$TREE/tools" -I "$TREE/usr" -I "$TREE/usr/SDL2" "$source_path" 2>"$TREE/cc.txt"; then
        echo "DOES NOT COMPILE: $file: $text: $(cat "$TREE/cc.txt")"
        failures=$((failures + 1))
        continue
    fi
    # The fake platform folder stands where /usr/include would.
    sed -i "s|$TREE/usr/|/usr/include/|g" "$depfile"
    code=0
    bash "$CHECK" "$TREE/build" "$TREE" >"$TREE/out.txt" 2>&1 || code=$?
    shown="$file: ${text//\\n/ ⏎ }${other:+ (and $other: ${other_text//\\n/ ⏎ })}${target:+ [$target]}"
    if [ "$must_fail" = 1 ] && [ "$code" = 0 ]; then
        echo "MISSED: $shown"
        failures=$((failures + 1))
    elif [ "$must_fail" = 0 ] && [ "$code" != 0 ]; then
        echo "WRONGLY CAUGHT: $shown: $(cat "$TREE/out.txt")"
        failures=$((failures + 1))
    else
        echo "ok ($([ "$must_fail" = 1 ] && echo caught || echo allowed)): $shown"
    fi
done <<'CASES'
src/game/probe.cpp|#include "../app/window_proc.h"|1
src/game/probe.cpp|#include <app/window_proc.h>|1
src/game/probe.cpp|  #  include "app/window_proc.h"|1
src/game/probe.cpp|#include"app/window_proc.h"|1
src/gfx/probe.cpp|#include "../game/world.h"|1
src/game/probe.cpp|#include "gfx/software_device.h"|1
src/frame/probe.cpp|#include <SDL.h>|1
src/game/probe.cpp|# include <SDL2/SDL.h>|1
tools/sim/probe.cpp|#include "app/game_app.h"|1
tools/sim/probe.cpp|#include <SDL.h>|1
bench/probe.cpp|#include "../src/app/game_app.h"|1
tests/game/probe.cpp|#include "app/window_proc.h"|1
src/base/probe.cpp|#include "sound/sound_player.h"|1
src/game/probe.cpp|#inc\\\nlude "app/window_proc.h"|1
src/game/probe.cpp|#/**/include "app/window_proc.h"|1
src/game/probe.cpp|%:include "app/window_proc.h"|1
src/game/probe.cpp|#define H "app/window_proc.h"\n#include H|1
src/game/probe.cpp|#include "probe.inc"|1|src/game/probe.inc|#include "app/window_proc.h"
src/game/probe.cpp|#import "app/window_proc.h"|1
src/game/probe.cpp|#include <expat.h>|1
src/game/probe.cpp|#include <cstdio>\n#include <cmath>\n#include <vector>|0
src/game/probe.cpp|#include "gfx/drawing_surface.h"|0
src/game/probe.cpp|#include "../game/world.h"|0
src/game/probe.cpp|#include "probe.inc"|0|src/game/probe.inc|#include "game/world.h"
src/frame/probe.cpp|#include "game/world.h"|0
src/app/probe.cpp|#include <SDL.h>|0
tools/sim/probe.cpp|#include "frame/step_loop.h"|0
tests/game/probe.cpp|#include "sim/state_dump.h"|0
tests/game/probe.cpp|#include "gfx/draw_list.h"|0
tests/game/probe.cpp|#include "gfx/software_device.h"|1
tests/game/probe.cpp|#include "frame/step_loop.h"|1
tests/game/probe.cpp|#include "sim/step_reports.h"|1
tests/gfx/probe.cpp|#include "game/world.h"|1
tests/gfx/probe.cpp|#include "gfx/software_device.h"|0
@OUT/probe.cpp|#include "app/window_proc.h"|1|||gryvel_game
build/generated/probe.cpp|#include "app/window_proc.h"|1|||gryvel_game
build/generated/probe.cpp|#include "game/world.h"|0|||gryvel_game
src/app/probe.cpp|#include "game/world.h"|0|||gryvel_app
src/game/probe.cpp|#include "game/world.h"|1|||gryvel_no_such_target
src/game/probe.cpp|#include "../../tools/base/probe_helper.h"|1|tools/base/probe_helper.h|#pragma once
src/game/probe.cpp|#include "game/probe_copy.h"|1|src/game/probe_copy.h|@LINK src/app/window_proc.h
src/app/probe.cpp|#include "app/probe_copy.h"|0|src/app/probe_copy.h|@LINK src/app/window_proc.h
CASES
[ "$failures" = 0 ] || { echo "FAIL: $failures cases"; exit 1; }
echo "PASS: every disguised include is caught"
