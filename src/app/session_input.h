#pragma once
// Where each step's input comes from in the window: the player's keys and pads, or a replayed
// key script (the live keys are then ignored until it ends). A recording writes every step's
// input as a key script, which the headless runner and --replay read back.

#include <cstdio>
#include <memory>
#include <string>

#include "app/input_sources.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"

class SessionInput : public StepSource {
  public:
    explicit SessionInput(InputSources& live) : live_(live) {}
    ~SessionInput() override;
    SessionInput(const SessionInput&) = delete;
    SessionInput& operator=(const SessionInput&) = delete;

    // Reads the script to replay; false with a message naming the file (and the line).
    bool Replay(const std::string& path, std::string& error);
    // Creates (or empties) the file the steps are written to; false with the reason.
    bool Record(const std::string& path, const std::string& rules, std::string& error);
    // The record for the next step, written to the recording if there is one.
    StepInput TakeStep() override;
    // Ends the recording: false when a write failed (the message says why).
    bool Finish(std::string& error);

  private:
    InputSources& live_;
    std::unique_ptr<KeyScriptPlayer> replay_;
    std::FILE* record_ = nullptr;
    std::string recordPath_;
    bool recordFailed_ = false;
    StepInput last_;
    long step_ = 0;
};
