#pragma once
// A long sound decoded while it plays: MP3 frames are read from the file on the audio thread,
// converted to the output's rate and channels, and written over a silent looping chunk on the
// sound's own mixer channel, so that channel volumes and halts work as for any other sound.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

struct mpg123_handle_struct;
struct Mix_Chunk;

class SoundStream {
  public:
    // Opens the file as a stream when it is an MP3 longer than `seconds` whose first frames
    // decode; null otherwise (the caller decodes it whole). Needs the audio output open.
    static std::unique_ptr<SoundStream> OpenIfLonger(const std::string& file, double seconds);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Stops, goes to `seconds` into the sound (its end, when past it) and plays once from there
    // on `channel`.
    void PlayFrom(int channel, double seconds);

  private:
    SoundStream() = default;
    // Fills the channel's buffer with the next decoded samples, silence after the end.
    static void Fill(int channel, void* buffer, int length, void* self);
    void Seek(double seconds);

    mpg123_handle_struct* decoder_ = nullptr;
    SDL_AudioStream* converter_ = nullptr;  // file's rate and stereo to the output's format
    std::vector<unsigned char> decoded_;    // one read's worth of decoded bytes
    std::vector<Uint8> silence_;            // the looping chunk the samples are written over
    Mix_Chunk* carrier_ = nullptr;
    long rate_ = 0;  // the file's sample frames a second
    bool ended_ = false;
};
