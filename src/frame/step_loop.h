#pragma once
// The stepping loop, run alike by the window (each tick of its clock) and the headless runner
// (as fast as it can): input -> step -> render -> present, then whoever watches the steps.
// While paused there is no step, and the frame held is shown again. The loop owns the game it
// steps, new at the start of its first lap.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/frame_presenter.h"
#include "game/game.h"
#include "game/input/step_input.h"
#include "game/rule_set.h"
#include "gfx/draw_list.h"
#include "gfx/software_device.h"
#include "sound/recording_sound_player.h"

// Where each step's input comes from: the window's keys and pads, a replay, a key script.
class StepSource {
  public:
    virtual ~StepSource() = default;
    virtual StepInput TakeStep() = 0;
};

// What one step was, for those who watch: what it was given, played and drew, and the frame
// when it was rendered.
struct StepReport {
    long step = 0;     // counted from 0, steps that could not draw not counted
    const Game& game;  // the tables as the step left them
    const StepInput& input;
    const std::vector<std::string>& sounds;  // the names played, in order
    const DrawList& drawing;
    const FrameBuffer* frame;  // null when the step was not rendered
    double micros = 0;         // the game's step and the render, not the present
};

class StepObserver {
  public:
    virtual ~StepObserver() = default;
    // False stops the run (a report that cannot be written).
    virtual bool AfterStep(const StepReport& report) = 0;
};

enum class StepResult {
    NoDevice,  // nothing could be made to draw with: no step, try again next tick
    Stepped,
    Lost,     // stepped, but the frame was lost with the presenter: draw again soon
    Stopped,  // stepped, and an observer asked to stop
    Held,     // paused: no step, the frame held shown again
};

class StepLoop {
  public:
    // `sounds` hears every sound the game plays (none: only the reports do). `device` may be
    // null when no step is ever rendered.
    StepLoop(RuleSet rules, StepSource& input, SoundPlayer* sounds, SoftwareDevice* device,
             FramePresenter& presenter)
        : rules_(rules), input_(input), played_(sounds), device_(device), presenter_(presenter) {}

    void Watch(StepObserver& observer) { observers_.push_back(&observer); }
    // Runs between the game's step and the render (the window's test hooks slow paints here).
    void SetAfterGameStep(std::function<void()> hook) { afterGameStep_ = std::move(hook); }

    // One tick of the clock: a step, or while paused the frame held shown again.
    StepResult Tick();
    // One step. Rendered, the frame is drawn and presented; not rendered, the game draws into a
    // list that only the reports read.
    StepResult Step(bool render = true);
    // The player's pause: it holds the steps as a lost focus does.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    // No step: the frame held is presented again (after a rebuild at another size, scaled).
    // False when there is nothing to show it with.
    bool ShowAgain();
    // Throws away the device and the presenter's resources; the next step makes them again.
    void Discard();
    // Makes the device and the presenter's resources when missing; false when they cannot be.
    bool Prepare();

    // The game as the last step left it.
    const Game& State() const { return *game_; }
    long Steps() const { return steps_; }
    // How many times the device and the presenter have been made, by a step or a ShowAgain.
    long Builds() const { return builds_; }

  private:
    std::unique_ptr<Game> game_ = NewGame();
    RuleSet rules_;
    StepSource& input_;
    RecordingSoundPlayer played_;
    SoftwareDevice* device_;
    FramePresenter& presenter_;
    DrawList unrendered_;  // where steps that are not rendered draw
    std::vector<StepObserver*> observers_;
    std::function<void()> afterGameStep_;
    bool presenterOpen_ = false;
    bool paused_ = false;
    long steps_ = 0;
    long builds_ = 0;
};
