#pragma once
// Keeps the game at full speed on a screen too big for the machine: when frames take longer to
// draw than the paint period, the drawing density comes down in half steps (the picture gets
// softer, the game never slows). It goes back up only when the frames, scaled by the pixels the
// higher density adds, would fit the period with room to spare, and after a long run of such
// frames; a raise that had to be undone doubles that wait. So a steady load settles at once.

#include <array>

class DensityGovernor {
  public:
    explicit DensityGovernor(double periodMs) : periodMs_(periodMs) {}

    // After each frame: how long it took to draw, at the density it drew at. Returns the
    // highest density to draw at from now on (the screen's, or less).
    float Record(double drawMs, float density, float screenDensity);
    float Cap() const { return cap_; }
    // Frames that must fit before the next raise (grows after each raise undone).
    int RaiseWait() const { return raiseWait_; }

    static constexpr int kWindow = 15;              // frames judged together: half a second
    static constexpr int kFirstRaiseWait = 300;     // ten seconds of frames that would fit
    static constexpr int kLongestRaiseWait = 4800;  // two minutes and forty seconds
    static constexpr double kDropAbove = 0.9;       // of the period, at the density drawn
    static constexpr double kRaiseBelow = 0.6;      // of the period, foreseen at the higher one

  private:
    void StartJudgingAfresh();

    double periodMs_;
    std::array<double, kWindow> recent_{};
    int recorded_ = 0;
    int fittingRun_ = 0;
    int raiseWait_ = kFirstRaiseWait;
    bool lastChangeWasRaise_ = false;
    float cap_ = 8.0f;  // no limit yet
};
