#pragma once
// The game's sounds: the names it plays them by and the files they come from.

struct SoundFile {
    const char* name;
    const char* path;
};

// Loaded in this order at start-up; the first failure ends the list.
inline constexpr SoundFile kStartupSounds[] = {
    {"bgm001", "sound/bgm01.mp3"}, {"bgm002", "sound/bgm02.mp3"}, {"bgm003", "sound/bgm03.mp3"},
    {"hit", "sound/bom2.mp3"},     {"pow", "sound/SHOT.mp3"},     {"loc", "sound/Loc2.mp3"},
};
