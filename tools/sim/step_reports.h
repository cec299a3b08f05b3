#pragma once
// What the headless runner reports on a run, each one a watcher of the stepping loop: the
// step times, the soak's holdings, the PNG frames, the sounds, the
// JSON dumps and the video.

#include <cstdio>
#include <string>
#include <vector>

#include "frame/script_input.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"
#include "sim/lap_mix.h"
#include "sim/sim_options.h"
#include "sim/video_writer.h"

// Each step's time (for --bench), and the busiest and slowest steps.
class StepTimes : public StepObserver {
  public:
    explicit StepTimes(bool keepEach) : keepEach_(keepEach) {}
    bool AfterStep(const StepReport& report) override;

    std::vector<double> micros;
    long busiestStep = -1;  // the step with the most glow lines
    int busiestGlowLines = -1;
    double busiestMicros = 0;
    long slowestStep = -1;  // after the first, which also builds the device
    double slowestMicros = 0;

  private:
    bool keepEach_;
};

// After each lap, the resident memory and open files on standard error.
class SoakReport : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override;
};

// The rendered steps of a list as frame-STEP.png in a folder.
class PngFrames : public StepObserver {
  public:
    PngFrames(const FrameSet& steps, std::string folder)
        : steps_(steps), folder_(std::move(folder)) {}
    bool AfterStep(const StepReport& report) override;

  private:
    const FrameSet& steps_;
    std::string folder_;
};

// Every sound played, with its step, for the mix and the cue list.
class SoundLog : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override;
    std::vector<PlayedSound> plays;
};

// The world after the steps of a list, a JSON line each on standard output.
class StateDumps : public StepObserver {
  public:
    StateDumps(const FrameSet& steps, RuleSet rules) : steps_(steps), rules_(rules) {}
    bool AfterStep(const StepReport& report) override;

  private:
    const FrameSet& steps_;
    RuleSet rules_;
};

// Standard output is where the dumps and the timings go: a write that fails (a full disk, a
// closed descriptor, /dev/full) ends the run with the reason and exit code 1, never a quiet 0.
bool OutputStillGood();

// The rendered steps from `from` on, and the sound they play, into a video: every step's
// plays go to the mixer (the music started before `from` still sounds), and the sound of each
// recorded step follows its frame. The time spent encoding is kept for --bench.
class VideoRecording : public StepObserver {
  public:
    VideoRecording(VideoWriter& writer, LapMixer& mixer, long from)
        : writer_(writer), mixer_(mixer), from_(from) {}
    bool AfterStep(const StepReport& report) override;

    double encodeMicros = 0;
    long frames = 0;
    std::string error;  // why the video stopped, for the runner to say

  private:
    VideoWriter& writer_;
    LapMixer& mixer_;
    long from_;
    std::vector<float> sound_;
};
