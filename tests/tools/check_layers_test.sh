#!/usr/bin/env bash
# The layer check reads includes as the compiler does: each disguised include below, put in a
# small tree of the house's shape, must be caught, and the allowed ones must pass.
set -euo pipefail
CHECK="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
TREE="$(mktemp -d)"
trap 'rm -rf "$TREE"' EXIT
for header in src/app/window_proc.h src/app/game_app.h src/game/world.h src/gfx/software_device.h \
    src/gfx/drawing_surface.h src/sound/sound_player.h src/base/debug_trace.h src/frame/step_loop.h \
    tools/sim/state_dump.h tools/sim/step_reports.h src/gfx/draw_list.h; do
    mkdir -p "$TREE/$(dirname "$header")"
    echo "#pragma once" >"$TREE/$header"
done
mkdir -p "$TREE/bench" "$TREE/tests/game" "$TREE/tests/gfx"

failures=0
# file | the include | 1 when the check must fail
while IFS='|' read -r file include must_fail; do
    find "$TREE" -name 'probe.cpp' -delete
    printf '%s\n' "$include" >"$TREE/$file"
    code=0
    bash "$CHECK" "$TREE" >"$TREE/out.txt" 2>&1 || code=$?
    if [ "$must_fail" = 1 ] && [ "$code" = 0 ]; then
        echo "MISSED: $file: $include"
        failures=$((failures + 1))
    elif [ "$must_fail" = 0 ] && [ "$code" != 0 ]; then
        echo "WRONGLY CAUGHT: $file: $include: $(cat "$TREE/out.txt")"
        failures=$((failures + 1))
    else
        echo "ok ($([ "$must_fail" = 1 ] && echo caught || echo allowed)): $file: $include"
    fi
done <<'CASES'
src/game/probe.cpp|#include "../app/window_proc.h"|1
src/game/probe.cpp|#include <app/window_proc.h>|1
src/game/probe.cpp|  #  include "app/window_proc.h"|1
src/game/probe.cpp|#include"app/window_proc.h"|1
src/gfx/probe.cpp|#include "../game/world.h"|1
src/game/probe.cpp|#include "gfx/software_device.h"|1
src/frame/probe.cpp|#include <SDL.h>|1
src/game/probe.cpp|# include <cairo.h>|1
tools/sim/probe.cpp|#include "app/game_app.h"|1
tools/sim/probe.cpp|#include <SDL.h>|1
bench/probe.cpp|#include "../src/app/game_app.h"|1
tests/game/probe.cpp|#include "app/window_proc.h"|1
tests/game/probe.cpp|#include <X11/Xlib.h>|1
src/base/probe.cpp|#include "sound/sound_player.h"|1
src/game/probe.cpp|#include "gfx/drawing_surface.h"|0
src/game/probe.cpp|#include "../game/world.h"|0
src/frame/probe.cpp|#include "game/world.h"|0
src/app/probe.cpp|#include <SDL.h>|0
tools/sim/probe.cpp|#include <mpg123.h>|0
tools/sim/probe.cpp|#include "frame/step_loop.h"|0
tests/game/probe.cpp|#include "sim/state_dump.h"|0
tests/game/probe.cpp|#include "gfx/draw_list.h"|0
tests/game/probe.cpp|#include "gfx/software_device.h"|1
tests/game/probe.cpp|#include "frame/step_loop.h"|1
tests/game/probe.cpp|#include "sim/step_reports.h"|1
tests/gfx/probe.cpp|#include "game/world.h"|1
tests/gfx/probe.cpp|#include "gfx/software_device.h"|0
CASES
[ "$failures" = 0 ] || { echo "FAIL: $failures cases"; exit 1; }
echo "PASS: every disguised include is caught"
