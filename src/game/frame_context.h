#pragma once
// What one game step draws on and plays through.

#include "game/input/step_input.h"
#include "game/rule_set.h"
#include "gfx/drawing_surface.h"
#include "sound/sound_player.h"

struct Game;

struct FrameContext {
    Game& game;  // the tables the step updates
    DrawingSurface& surface;
    SoundPlayer& sounds;
    RuleSet rules = RuleSet::LockOn;
    // The keys for this step; none held unless the caller says otherwise.
    const StepInput& input = kNoInput;

    static inline const StepInput kNoInput{};
};
