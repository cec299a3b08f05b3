#include "app/density_governor.h"

#include <algorithm>
#include "gfx/drawing_limits.h"

float DensityGovernor::Record(double drawMs, float density, float screenDensity) {
    recent_[static_cast<std::size_t>(frame_ % kWindow)] = drawMs;
    ++frame_;
    if (frame_ - judgedFrom_ < kWindow) return std::min(cap_, screenDensity);
    std::array<double, kWindow> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    if (median > kDropAbove * periodMs_ && density > kMinDensity) {
        // Too slow: half a step down, and that density is left alone for a while. Coming
        // straight back down from a raise means the raise was a mistake: the next try waits
        // twice as long.
        if (lastChangeWasRaise_) retryWait_ = std::min(2 * retryWait_, kLongestRetryWait);
        cap_ = std::max(kMinDensity, density - 0.5f);
        upcoming_ = 0;
        tooSlow_ = density;
        retryAt_ = frame_ + retryWait_;
        lastChangeWasRaise_ = false;
        judgedFrom_ = frame_;
        fittingRun_ = 0;
    } else if (density < screenDensity) {
        // The drawing grows with the pixels: what these frames would take half a step up.
        const float higher = std::min(screenDensity, density + 0.5f);
        const double pixels = static_cast<double>(higher / density) * (higher / density);
        const bool wouldFit = median * pixels < kRaiseBelow * periodMs_;
        const bool mayTry = higher < tooSlow_ || frame_ >= retryAt_;
        upcoming_ = mayTry ? higher : 0;
        fittingRun_ = wouldFit && mayTry ? fittingRun_ + 1 : 0;
        if (fittingRun_ >= fittingRunNeeded_) {
            cap_ = higher;
            lastChangeWasRaise_ = true;
            judgedFrom_ = frame_;
            fittingRun_ = 0;
        }
    } else {
        fittingRun_ = 0;
        upcoming_ = 0;
    }
    return std::min(cap_, screenDensity);
}
