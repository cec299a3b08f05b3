#include "app/density_governor.h"

#include <algorithm>

float DensityGovernor::Record(double paintMs, float density, float screenDensity) {
    recent_[static_cast<std::size_t>(recorded_ % kWindow)] = paintMs;
    ++recorded_;
    if (recorded_ < kWindow) return std::min(cap_, screenDensity);
    std::array<double, kWindow> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    if (median > 0.9 * periodMs_ && density > 1.0f) {
        // Too slow: half a step down, and judge again on fresh paints.
        cap_ = std::max(1.0f, density - 0.5f);
        recorded_ = 0;
        quickRun_ = 0;
    } else if (density < screenDensity && median < 0.4 * periodMs_) {
        if (++quickRun_ >= kQuickBeforeRaise) {
            cap_ = std::min(screenDensity, density + 0.5f);
            recorded_ = 0;
            quickRun_ = 0;
        }
    } else {
        quickRun_ = 0;
    }
    return std::min(cap_, screenDensity);
}
