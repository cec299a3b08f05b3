#pragma once
// One step's state as a JSON line, in the runner's documented key order.

#include <string>
#include <vector>

#include "game/rule_set.h"
#include "gfx/draw_list.h"

// Appends a float as "%.9g" would print it (round-trips a 32-bit float).
void AppendDumpFloat(std::string& out, float value);

struct Game;

// The game after step `frame`: the sounds played and draw calls made during that step.
std::string DumpState(const Game& game, long frame, RuleSet rules,
                      const std::vector<std::string>& sounds, const DrawCounts& draws);
