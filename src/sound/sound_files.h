#pragma once
// The game's sounds: the names it plays them by and the files they come from.

inline constexpr const char* kFirstTrack = "bgm001";
inline constexpr const char* kSecondTrack = "bgm002";
inline constexpr const char* kThirdTrack = "bgm003";
inline constexpr const char* kHitSound = "hit";   // an enemy destroyed
inline constexpr const char* kShotSound = "pow";  // loaded with the others, never played
inline constexpr const char* kLockSound = "loc";  // an enemy in the sight

struct SoundFile {
    const char* name;
    const char* path;
};

// Loaded in this order at start-up; the first failure ends the list.
inline constexpr SoundFile kStartupSounds[] = {
    {kFirstTrack, "sound/bgm01.mp3"}, {kSecondTrack, "sound/bgm02.mp3"},
    {kThirdTrack, "sound/bgm03.mp3"}, {kHitSound, "sound/bom2.mp3"},
    {kShotSound, "sound/SHOT.mp3"},   {kLockSound, "sound/Loc2.mp3"},
};
