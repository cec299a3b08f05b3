/*
 * Loads kStartupSounds in order into the output. A result of 1 means every sound loaded.
 */
#include "sound/load_sounds.h"

#include <cstdio>

#include "base/debug_trace.h"

int LoadSounds(SoundOutput& output, const MessageSink& showMessage) {
    try {
        for (const SoundFile& sound : kStartupSounds) {
            output.Load(sound.path, sound.name);
            DebugTrace("sound loaded %s", sound.name);
        }
    } catch (const SoundLoadFailure& failure) {
        std::fprintf(stderr, "gryvel: %s\n", failure.what());
        showMessage(kSoundMessage);
        return 0;
    }
    return 1;
}
