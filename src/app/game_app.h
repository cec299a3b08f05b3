#pragma once
// The program: start-up in a fixed order, the event loop, shutdown in a fixed order.

#include "app/command_line.h"
#include "game/rule_set.h"

// Runs the game under the rule set until its window is closed, and returns 0. A start-up
// failure shows its message (or says why on standard error) and ends the program with 0 too,
// except that a key script to replay or record that cannot be used gives 1, and so does a
// recording that could not be written whole.
int RunGame(RuleSet rules, const CommandLine& options = CommandLine{});

// The program's main: --help and --version answer and end; anything else plays.
int GameMain(RuleSet rules, int argc, const char* const* argv);
