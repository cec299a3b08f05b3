#pragma once
// The game's sounds: the names it plays them by and the files they come from.

#include <string_view>

inline constexpr const char* kFirstTrack = "bgm001";
inline constexpr const char* kSecondTrack = "bgm002";
inline constexpr const char* kThirdTrack = "bgm003";
inline constexpr const char* kHitSound = "hit";   // an enemy destroyed
inline constexpr const char* kShotSound = "pow";  // loaded with the others, never played
inline constexpr const char* kLockSound = "loc";  // an enemy in the sight

struct SoundFile {
    const char* name;
    const char* path;
    bool music;  // a music track (the music bus) rather than an effect
};

// Loaded in this order at start-up; the first failure ends the list.
inline constexpr SoundFile kStartupSounds[] = {
    {kFirstTrack, "sound/bgm01.mp3", true}, {kSecondTrack, "sound/bgm02.mp3", true},
    {kThirdTrack, "sound/bgm03.mp3", true}, {kHitSound, "sound/bom2.mp3", false},
    {kShotSound, "sound/SHOT.mp3", false},  {kLockSound, "sound/Loc2.mp3", false},
};

// The file of the sound the game plays by `name`, or null for a name it does not have.
inline const SoundFile* SoundFileNamed(std::string_view name) {
    for (const SoundFile& file : kStartupSounds) {
        if (name == file.name) return &file;
    }
    return nullptr;
}

// Whether the sound the game plays by `name` is one of the music tracks.
inline bool IsMusic(std::string_view name) {
    const SoundFile* file = SoundFileNamed(name);
    return file != nullptr && file->music;
}
