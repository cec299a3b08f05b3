#pragma once
// The densities the page draws at: its texts come rendered at each of these by the native
// build (gryvel-web-texts), since the page has no font machinery.

inline constexpr float kPageDensities[] = {1.0f, 1.5f, 2.0f};

// The page's density for the browser's device pixel ratio: the densest it has at or below it.
inline float PageDensityFor(double ratio) {
    float density = kPageDensities[0];
    for (const float each : kPageDensities) {
        if (ratio >= each) density = each;
    }
    return density;
}

inline bool IsPageDensity(float density) {
    for (const float each : kPageDensities) {
        if (density == each) return true;
    }
    return false;
}
