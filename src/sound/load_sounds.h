#pragma once
// The six sounds the game loads at start-up.

#include "base/message_sink.h"
#include "sound/sound_files.h"
#include "sound/sound_output.h"

inline constexpr const char* kSoundMessage = "サウンドファイルが開けません";

// Loads the list into the output. On the first failure the rest is not tried, the sounds before
// it stay loaded, the sound message goes to showMessage, the reason to standard error, and the
// result is 0.
int LoadSounds(SoundOutput& output, const MessageSink& showMessage);
