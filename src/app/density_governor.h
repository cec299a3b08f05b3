#pragma once
// Keeps the game at full speed on a screen too big for the machine: when frames take longer to
// draw than the paint period, the drawing density comes down in half steps (the picture gets
// softer, the game never slows).
//
// Going back up is careful, because the time a frame takes does not follow its pixels on a busy
// machine: a frame small enough to finish inside the scheduler's slice can take a few
// milliseconds while one half a step up, cut into by the other programs, takes thirty. So a
// raise needs ten seconds of frames that, scaled by the pixels the higher density adds, would
// fit with room to spare, and a density found too slow is not tried again for two minutes;
// each raise that had to be undone doubles that wait. A steady load settles at once.

#include <array>

class DensityGovernor {
  public:
    explicit DensityGovernor(double periodMs) : periodMs_(periodMs) {}
    // The same with other waits, in frames (the test build's hook shortens them).
    DensityGovernor(double periodMs, int firstRetryWait, int fittingRun)
        : periodMs_(periodMs), fittingRunNeeded_(fittingRun), retryWait_(firstRetryWait) {}

    // After each frame: how long it took to draw, at the density it drew at. Returns the
    // highest density to draw at from now on (the screen's, or less).
    float Record(double drawMs, float density, float screenDensity);
    float Cap() const { return cap_; }
    // The density a raise may come to next, once it is allowed to be tried again (its sheets
    // are made ahead, so that the raise finds them ready); 0 while none may come.
    float Upcoming() const { return upcoming_; }
    // Frames before a density found too slow is tried again (grows after each raise undone).
    int RetryWait() const { return retryWait_; }

    static constexpr int kWindow = 15;               // frames judged together: half a second
    static constexpr int kFittingRun = 300;          // ten seconds of frames that would fit
    static constexpr int kFirstRetryWait = 3600;     // two minutes
    static constexpr int kLongestRetryWait = 28800;  // sixteen minutes
    static constexpr double kDropAbove = 0.9;        // of the period, at the density drawn
    static constexpr double kRaiseBelow = 0.6;       // of the period, foreseen at the higher one

  private:
    double periodMs_;
    std::array<double, kWindow> recent_{};
    long frame_ = 0;
    long judgedFrom_ = 0;  // the window holds only frames drawn since the last change
    int fittingRun_ = 0;
    int fittingRunNeeded_ = kFittingRun;
    float tooSlow_ = 0;  // the density last dropped from, not tried again before retryAt_
    long retryAt_ = 0;
    int retryWait_ = kFirstRetryWait;
    bool lastChangeWasRaise_ = false;
    float cap_ = 8.0f;  // no limit yet
    float upcoming_ = 0;
};
