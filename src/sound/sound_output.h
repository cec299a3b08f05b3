#pragma once
// The sound output the program starts, feeds and stops: the platform's seam for sound. The game
// itself sees only its SoundPlayer side, "play by name".

#include <stdexcept>
#include <string>
#include <string_view>

#include "sound/sound_player.h"

// A sound file that is missing or cannot be decoded, or a name loaded twice.
class SoundLoadFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SoundOutput : public SoundPlayer {
  public:
    // Opens the output. Without a usable device it falls back to a silent one, so every file
    // is still loaded and checked. True when a real device opened; callers may ignore it.
    virtual bool Init() = 0;
    // Decodes the file and files it under the name; throws SoundLoadFailure. Plays nothing.
    virtual void Load(const std::string& file, const std::string& name) = 0;
    // PlayFromStart as if the play had begun `seconds` ago: it sounds from there on, and not at
    // all when it would have ended by now. For music that starts after its cue.
    virtual void PlayFrom(std::string_view name, double seconds) = 0;
    // The level of everything played, 0 (silent) to 1 (as mastered). Music and effects keep
    // their levels relative to each other. Applies at once, to sounds playing too.
    virtual void SetMasterVolume(float level) = 0;
    // Holds every playing sound where it stands (the player paused the game); ResumeAll plays
    // them on from there. Sounds that had ended stay ended.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    // Stops and frees every sound, then closes the output.
    virtual void Shutdown() = 0;
    // How many sounds are loaded.
    virtual int LoadedCount() const = 0;
};
