/*
 * Steps, converts, shows and parses the player's sound level, keeping every level between 0 and
 * kMaxVolume.
 */
#include "session/volume.h"

#include <algorithm>

Volume Stepped(Volume volume, int steps) {
    // The clamp applies after stepping, so a parsed 95 stepped up once gives 100, not 105.
    volume.level = std::clamp(volume.level + steps * kVolumeStep, 0, kMaxVolume);
    volume.muted = false;
    return volume;
}

float GainOf(Volume volume) {
    if (volume.muted) return 0.0f;
    return static_cast<float>(std::clamp(volume.level, 0, kMaxVolume)) / kMaxVolume;
}

std::string VolumeCaption(Volume volume) {
    return volume.muted ? "Sound muted" : "Volume " + std::to_string(volume.level) + " %";
}

bool ParseVolumeLevel(std::string_view text, int& level) {
    // More than three characters cannot be a level up to 100, and the limit also keeps the digit
    // loop far from overflow.
    if (text.empty() || text.size() > 3) return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxVolume) return false;
    level = value;
    return true;
}

bool ParseMuted(std::string_view text, bool& muted) {
    if (text == "true" || text == "1") return muted = true, true;
    if (text == "false" || text == "0") return muted = false, true;
    return false;
}
