#pragma once
// The music's cues: the stage clock at which each track starts from its beginning, over
// whatever still plays (a track is never stopped, never looped). The staging plays them; the
// asset generator fits the tracks to the time between them.

#include "base/step_period.h"
#include "game/lap.h"
#include "sound/sound_files.h"

struct MusicCue {
    float clock;
    const char* sound;
};

inline constexpr MusicCue kMusicCues[] = {
    {10, kFirstTrack},   {2500, kSecondTrack},  {5000, kThirdTrack},
    {7500, kFirstTrack}, {10000, kSecondTrack}, {12500, kThirdTrack},
};
inline constexpr int kMusicCueCount = sizeof kMusicCues / sizeof kMusicCues[0];

// Seconds from cue `index` to the next one, the last cue's to the first of the next lap.
constexpr double SecondsToNextCue(int index) {
    const float next =
        index + 1 < kMusicCueCount ? kMusicCues[index + 1].clock : kMusicCues[0].clock + kLapSteps;
    return static_cast<double>(next - kMusicCues[index].clock) * kStepSeconds;
}
