#pragma once
// The few options the game understands. Any other argument is ignored, as it always was, so
// the game starts from any launcher whatever it passes.

#include <string>

#include "game/rule_set.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    int fullscreen = -1;     // -1: as the settings say; 0: windowed; 1: fullscreen
    std::string recordPath;  // --record FILE: write every step's keys as a key script
    std::string replayPath;  // --replay FILE: play a key script instead of the keys
    std::string error;       // a bad use of the options above; the game then does not start
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// The --help text for the program that plays `rules`.
std::string HelpText(RuleSet rules);
