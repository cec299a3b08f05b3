#pragma once
// Keeps the game at full speed on a screen too big for the machine: when frames take longer to
// draw than the paint period, the drawing density comes down in half steps (the picture gets
// softer, the game never slows); after a long run of quick paints it goes back up, towards the
// screen's own density.

#include <array>

class DensityGovernor {
  public:
    explicit DensityGovernor(double periodMs) : periodMs_(periodMs) {}

    // After each paint: how long it took, at the density it drew at. Returns the highest
    // density to draw at from now on (the screen's, or less).
    float Record(double paintMs, float density, float screenDensity);
    float Cap() const { return cap_; }

  private:
    static constexpr int kWindow = 15;             // paints judged together: half a second
    static constexpr int kQuickBeforeRaise = 300;  // ten seconds of quick paints
    double periodMs_;
    std::array<double, kWindow> recent_{};
    int recorded_ = 0;
    int quickRun_ = 0;
    float cap_ = 8.0f;  // no limit yet
};
