#pragma once
// The sound's level as the player sets it: a per cent in steps of kVolumeStep, and a mute that
// keeps the level for when it is lifted. Both are kept between runs as text (the window's
// settings file, the page's storage) and checked when read back: a stored value is the
// player's file, not the game's, and anything but a level from 0 to 100 means the default.

#include <string>
#include <string_view>

constexpr int kVolumeStep = 10;
constexpr int kMaxVolume = 100;

struct Volume {
    int level = kMaxVolume;  // per cent of the sound as mastered
    bool muted = false;

    bool operator==(const Volume& other) const {
        return level == other.level && muted == other.muted;
    }
};

// `steps` of kVolumeStep up (or down, when negative), within 0 to 100; a change lifts the mute.
Volume Stepped(Volume volume, int steps);
// The gain every sound is played at, 0 (silent) to 1 (as mastered).
float GainOf(Volume volume);
// What the player is shown: "Volume 70 %" or "Sound muted".
std::string VolumeCaption(Volume volume);

// A stored level: a whole number from 0 to 100 in plain digits, nothing else (no sign, space,
// exponent or fraction); false otherwise, and `level` is left as it was.
bool ParseVolumeLevel(std::string_view text, int& level);
// A stored mute: "true" or "false" (the settings file), "1" or "0" (the page); false otherwise.
bool ParseMuted(std::string_view text, bool& muted);
