#pragma once
// Where each step's input comes from in a play session: the player's keys, pads and touches, or
// a replayed key script (the live keys are then ignored until it ends). A recording writes every
// step's input as a key script, which the headless runner and --replay read back.

#include <cstdio>
#include <memory>
#include <string>

#include "base/part_file.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"
#include "game/rule_set.h"
#include "session/input_sources.h"

class SessionInput : public StepSource {
  public:
    explicit SessionInput(InputSources& live) : live_(live) {}
    ~SessionInput() override;
    SessionInput(const SessionInput&) = delete;
    SessionInput& operator=(const SessionInput&) = delete;

    // Reads the script to replay under `rules`; false with a message naming the file (and the
    // line), or what replays it (for `player`) when it was recorded under the other rules.
    bool Replay(const std::string& path, RuleSet rules, ScriptPlayer player, std::string& error);
    // Starts a recording: the steps are written beside `path`, which gets them when the
    // recording is finished whole. False with the reason.
    bool Record(const std::string& path, RuleSet rules, std::string& error);
    // The record for the next step, written to the recording if there is one.
    StepInput TakeStep() override;
    // Ends the recording: false when it could not be written whole (the message says why, and
    // nothing is left under its name).
    bool Finish(std::string& error);

  private:
    void EndReplay();

    InputSources& live_;
    std::unique_ptr<KeyScriptPlayer> replay_;
    long replaySteps_ = 0;  // the steps the replay plays
    StepInput replayed_;    // its last record
    PartFile recordFile_;
    std::FILE* record_ = nullptr;
    std::string recordPath_, recordError_;
    StepInput last_;
    long step_ = 0;
};
