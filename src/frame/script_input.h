#pragma once
// A key script as the stepping loop's input: the headless runner's, the benchmark's and the
// web page's test mode.

#include <utility>
#include <vector>

#include "frame/step_loop.h"
#include "game/input/key_script.h"

// The steps' input from a parsed key script.
class ScriptInput : public StepSource {
  public:
    explicit ScriptInput(std::vector<KeyEvent> events) : player_(std::move(events)) {}
    StepInput TakeStep() override { return player_.InputFor(step_++); }

  private:
    KeyScriptPlayer player_;
    long step_ = 0;
};
