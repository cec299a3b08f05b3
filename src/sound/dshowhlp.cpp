#include "sound/dshowhlp.h"

#include "base/file_probe.h"
#include "sound/restart_fade.h"
#include "sound/sound_stream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

// What a chunk's channel needs to fade a cut play out under the new one: how far the current
// play has got, and what is left of the play a restart cut. Written by the mixer's thread in
// the channel's effect, and by the main thread only while the channel is halted.
struct RestartTail {
    const Mix_Chunk* playing = nullptr;  // the chunk the channel plays (all or part of the sound)
    Uint32 playedBytes = 0;
    const Sint16* cut = nullptr;  // where the cut play was
    long cutAvailable = 0;        // samples from there to its end
    long tailSamples = 0, tailDone = 0;
};

struct Sound {
    Mix_Chunk* chunk;  // decoded whole; null for a streamed sound
    int channel;       // each name has a channel of its own, so a name never sounds twice at once
    std::unique_ptr<SoundStream> stream;  // long sounds: decoded while they play
    std::unique_ptr<RestartTail> tail;    // chunks only
    std::unique_ptr<Mix_Chunk> part;      // the chunk's end, for a play started part way in
};

constexpr int kChannels = 32;

// The channel's effect: counts the play's bytes, and mixes the cut play's tail in, fading.
void MixRestartTail(int /*channel*/, void* stream, int length, void* data) {
    auto& tail = *static_cast<RestartTail*>(data);
    auto* out = static_cast<Sint16*>(stream);
    const long samples = length / 2;
    for (long i = 0; i < samples && tail.tailDone < tail.tailSamples; ++i, ++tail.tailDone) {
        if (tail.tailDone >= tail.cutAvailable) {
            tail.tailDone = tail.tailSamples;
            break;
        }
        const float gain = RestartFadeGain(tail.tailDone / 2, tail.tailSamples / 2);
        const float mixed = out[i] + tail.cut[tail.tailDone] * gain;
        out[i] = static_cast<Sint16>(mixed > 32767.0f ? 32767 : mixed < -32768.0f ? -32768 : mixed);
    }
    tail.playedBytes += static_cast<Uint32>(length);
}

bool OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Sounds longer than this are decoded while they play, so that a long piece of music a player
// drops in costs a few buffers instead of all its samples.
constexpr double kStreamLongerThanSeconds = 20.0;

}  // namespace

struct DShowHLP::Library {
    // Names in byte order, which is code-unit order for the game's ASCII names.
    std::map<std::string, Sound, std::less<>> sounds;
    bool audioOpen = false;
    int outputRate = 0;
    int frameBytes = 0;             // one sample frame of the output, all channels
    bool sixteenBitOutput = false;  // the fade works on the 16-bit output the mixer opens
};

DShowHLP::DShowHLP() : library_(std::make_unique<Library>()) {}

DShowHLP::~DShowHLP() {
    if (library_->audioOpen || !library_->sounds.empty()) Shutdown();
}

bool DShowHLP::Init() {
    bool& audioOpen = library_->audioOpen;
    Mix_Init(MIX_INIT_MP3);
    bool realDevice = OpenAudio();
    if (!realDevice) {
        std::fprintf(stderr, "gryvel: no audio device (%s); playing silently\n", SDL_GetError());
        // Over whatever SDL_AUDIODRIVER names: the player's choice has just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        audioOpen = OpenAudio();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!audioOpen)
            std::fprintf(stderr, "gryvel: silent audio failed too: %s\n", SDL_GetError());
    } else {
        audioOpen = true;
    }
    if (audioOpen) {
        Mix_AllocateChannels(kChannels);
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&library_->outputRate, &format, &channels);
        library_->sixteenBitOutput = format == AUDIO_S16SYS && channels == 2;
        library_->frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    }
    return realDevice;
}

void DShowHLP::Load(const std::string& file, const std::string& name) {
    auto& sounds = library_->sounds;
    if (!library_->audioOpen) throw LoadFailure(file + ": no audio output to decode for");
    // Opened without waiting, and only a file: a named pipe in its place must not hold up
    // the start.
    std::string why;
    std::FILE* opened = OpenRegularStream(file, why);
    if (opened == nullptr) throw LoadFailure(file + ": " + why);
    SDL_RWops* input = SDL_RWFromFP(opened, SDL_TRUE);
    if (input == nullptr) {
        std::fclose(opened);
        throw LoadFailure(file + ": cannot read (" + SDL_GetError() + ")");
    }
    if (sounds.count(name) != 0) {
        SDL_RWclose(input);
        throw LoadFailure(file + ": the name \"" + name + "\" is already loaded");
    }
    const int channel = static_cast<int>(sounds.size());
    if (channel >= kChannels) {
        SDL_RWclose(input);
        throw LoadFailure(file + ": too many sounds");
    }
    if (auto stream = SoundStream::OpenIfLonger(file, kStreamLongerThanSeconds)) {
        SDL_RWclose(input);
        sounds.emplace(name, Sound{nullptr, channel, std::move(stream), nullptr, nullptr});
        return;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(input, 1);
    if (chunk == nullptr) throw LoadFailure(file + ": cannot decode (" + SDL_GetError() + ")");
    if (chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        throw LoadFailure(file + ": no audio in the file");
    }
    sounds.emplace(name, Sound{chunk, channel, nullptr, std::make_unique<RestartTail>(),
                               std::make_unique<Mix_Chunk>()});
}

void DShowHLP::PlayFromStart(std::string_view name) {
    PlayFrom(name, 0.0);
}

void DShowHLP::PlayFrom(std::string_view name, double seconds) {
    const auto found = library_->sounds.find(name);
    if (found == library_->sounds.end()) return;
    const Sound& sound = found->second;
    if (sound.stream) {
        sound.stream->PlayFrom(sound.channel, seconds);
        return;
    }
    // The part of the chunk from `seconds` on, in whole frames of the output.
    const Uint32 frameBytes = static_cast<Uint32>(library_->frameBytes);
    if (frameBytes == 0) return;
    const Uint32 chunkFrames = sound.chunk->alen / frameBytes;
    const double frames = seconds * library_->outputRate;
    if (frames >= static_cast<double>(chunkFrames)) return;  // it would have ended by now
    const Uint32 skip = frames > 0 ? static_cast<Uint32>(frames) * frameBytes : 0;
    RestartTail& tail = *sound.tail;
    const bool cutting = Mix_Playing(sound.channel) != 0;
    // Once halted the mixer's thread leaves the channel (and its effect, and the chunk it
    // played) alone until it plays.
    Mix_HaltChannel(sound.channel);
    if (library_->sixteenBitOutput) {
        // What fades is what was last heard: a play cut before the mixer reached it leaves the
        // tail before it fading on.
        if (!cutting) {
            tail.tailSamples = 0;
        } else if (tail.playedBytes > 0 && tail.playing != nullptr) {
            const Uint32 at = std::min(tail.playedBytes & ~3u, tail.playing->alen);
            tail.cut = reinterpret_cast<const Sint16*>(tail.playing->abuf + at);
            tail.cutAvailable = static_cast<long>(tail.playing->alen - at) / 2;
            tail.tailSamples = 2L * RestartFadeFrames(library_->outputRate);
            tail.tailDone = 0;
        }
    }
    Mix_Chunk* play = sound.chunk;
    if (skip > 0) {
        *sound.part =
            Mix_Chunk{0, sound.chunk->abuf + skip, sound.chunk->alen - skip, sound.chunk->volume};
        play = sound.part.get();
    }
    if (library_->sixteenBitOutput) {
        tail.playing = play;
        tail.playedBytes = 0;
        Mix_RegisterEffect(sound.channel, MixRestartTail, nullptr, &tail);
    }
    Mix_PlayChannel(sound.channel, play, 0);
}

void DShowHLP::SetMasterVolume(float level) {
    if (!library_->audioOpen) return;
    const float clamped = level < 0.0f ? 0.0f : (level > 1.0f ? 1.0f : level);
    Mix_MasterVolume(static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f));
}

void DShowHLP::PauseAll() {
    if (library_->audioOpen) Mix_Pause(-1);
}

void DShowHLP::ResumeAll() {
    if (library_->audioOpen) Mix_Resume(-1);
}

void DShowHLP::Shutdown() {
    auto& sounds = library_->sounds;
    for (auto& [name, sound] : sounds) {
        Mix_HaltChannel(sound.channel);
        if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
    }
    sounds.clear();
    if (library_->audioOpen) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        library_->audioOpen = false;
    }
    Mix_Quit();
}

int DShowHLP::LoadedCount() const {
    return static_cast<int>(library_->sounds.size());
}
