#pragma once
// The six sounds the game loads at start-up, and the player the game plays them through.

#include "base/message_sink.h"
#include "sound/sound_files.h"
#include "sound/sound_player.h"

inline constexpr const char* kSoundMessage = "サウンドファイルが開けません";

// Loads the list. On the first failure the rest is not tried, the sounds before it stay loaded,
// the sound message goes to showMessage, the reason to standard error, and the result is 0.
int LoadSounds(const MessageSink& showMessage);

// Plays the loaded sounds by name for the game.
class LibrarySoundPlayer : public SoundPlayer {
  public:
    void PlayFromStart(std::string_view name) override;
};
