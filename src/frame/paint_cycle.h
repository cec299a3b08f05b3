#pragma once
// The paint: under the frame lock, make the device resources if missing, open a frame,
// clear it, run one game step and close it; a lost device is thrown away and repainted.

#include <functional>
#include <mutex>

#include "frame/game_step.h"
#include "gfx/paint_device.h"

// One paint. Returns true when a game step ran.
bool OnPaint(PaintDevice& device, std::mutex& frameLock, const GameStep& step,
             const std::function<void()>& invalidate);
