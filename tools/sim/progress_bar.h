#pragma once
// A long run's progress on standard error when it is a terminal: a bar, the step, the share
// done, steps a second and the time left, redrawn a few times a second on one line. Without a
// terminal it prints nothing, so logs and pipes stay clean.

#include <chrono>
#include <string>

#include "frame/step_loop.h"

class ProgressBar : public StepObserver {
  public:
    // `what` names the run ("video", "frames"...); `steps` is how many it takes.
    ProgressBar(std::string what, long steps);
    ~ProgressBar() override;
    bool AfterStep(const StepReport& report) override;
    // Ends the bar's line, so that what is printed next starts on its own.
    void End();

    // The line as drawn after `done` steps of `steps`, `seconds` into the run.
    static std::string Line(const std::string& what, long done, long steps, double seconds);

  private:
    std::string what_;
    long steps_;
    long done_ = 0;
    bool shown_ = false;
    bool terminal_;
    std::chrono::steady_clock::time_point started_, lastDrawn_;
};
