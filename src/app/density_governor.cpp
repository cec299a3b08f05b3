#include "app/density_governor.h"

#include <algorithm>

void DensityGovernor::StartJudgingAfresh() {
    recorded_ = 0;
    fittingRun_ = 0;
}

float DensityGovernor::Record(double drawMs, float density, float screenDensity) {
    recent_[static_cast<std::size_t>(recorded_ % kWindow)] = drawMs;
    ++recorded_;
    if (recorded_ < kWindow) return std::min(cap_, screenDensity);
    std::array<double, kWindow> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    if (median > kDropAbove * periodMs_ && density > 1.0f) {
        // Too slow: half a step down. Coming straight back down from a raise means the raise
        // was a mistake, and the next one waits twice as long.
        cap_ = std::max(1.0f, density - 0.5f);
        if (lastChangeWasRaise_) raiseWait_ = std::min(2 * raiseWait_, kLongestRaiseWait);
        lastChangeWasRaise_ = false;
        StartJudgingAfresh();
    } else if (density < screenDensity) {
        // The drawing grows with the pixels: what these frames would take half a step up.
        const float higher = std::min(screenDensity, density + 0.5f);
        const double pixels = static_cast<double>(higher / density) * (higher / density);
        if (median * pixels < kRaiseBelow * periodMs_) {
            if (++fittingRun_ >= raiseWait_) {
                cap_ = higher;
                lastChangeWasRaise_ = true;
                StartJudgingAfresh();
            }
        } else {
            fittingRun_ = 0;
        }
    } else {
        fittingRun_ = 0;
    }
    return std::min(cap_, screenDensity);
}
