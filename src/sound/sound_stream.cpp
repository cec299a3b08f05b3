#include "sound/sound_stream.h"

#include <SDL_mixer.h>
#include <mpg123.h>

#include <cstring>

namespace {

// Decoded bytes per read from the file, and the carrier chunk's length in output frames.
constexpr std::size_t kReadBytes = 16384;
constexpr int kCarrierFrames = 4096;

struct OutputFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

bool QueryOutput(OutputFormat& output) {
    return Mix_QuerySpec(&output.rate, &output.format, &output.channels) != 0;
}

}  // namespace

std::unique_ptr<SoundStream> SoundStream::OpenIfLonger(const std::string& file, double seconds) {
    OutputFormat output;
    if (!QueryOutput(output)) return nullptr;
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr) return nullptr;
    std::unique_ptr<SoundStream> stream(new SoundStream);
    stream->decoder_ = decoder;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open_fixed(decoder, file.c_str(), MPG123_STEREO, MPG123_ENC_SIGNED_16) !=
            MPG123_OK ||
        mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
        return nullptr;
    }
    off_t samples = mpg123_length(decoder);
    if (samples <= 0 && mpg123_scan(decoder) == MPG123_OK) samples = mpg123_length(decoder);
    if (samples <= 0 || static_cast<double>(samples) / rate <= seconds) return nullptr;

    // The first frames must decode, as a sound decoded whole would have to.
    stream->decoded_.resize(kReadBytes);
    std::size_t got = 0;
    if (mpg123_read(decoder, stream->decoded_.data(), kReadBytes, &got) != MPG123_OK || got == 0) {
        return nullptr;
    }
    stream->converter_ = SDL_NewAudioStream(AUDIO_S16SYS, 2, static_cast<int>(rate), output.format,
                                            static_cast<Uint8>(output.channels), output.rate);
    if (stream->converter_ == nullptr) return nullptr;
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(output.format) / 8 * output.channels;
    // Silence is zero for the signed formats the mixer opens; the samples replace it anyway.
    stream->silence_.assign(frameBytes * kCarrierFrames, 0);
    stream->carrier_ =
        Mix_QuickLoad_RAW(stream->silence_.data(), static_cast<Uint32>(stream->silence_.size()));
    if (stream->carrier_ == nullptr) return nullptr;
    stream->rate_ = rate;
    stream->Seek(0.0);
    return stream;
}

SoundStream::~SoundStream() {
    if (carrier_ != nullptr) Mix_FreeChunk(carrier_);
    if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
    if (decoder_ != nullptr) mpg123_delete(decoder_);
}

void SoundStream::Seek(double seconds) {
    const off_t frame = seconds > 0 ? static_cast<off_t>(seconds * static_cast<double>(rate_)) : 0;
    // Past the end there is nothing to play: the channel expires at its first pass.
    ended_ = mpg123_seek(decoder_, frame, SEEK_SET) < 0;
    SDL_AudioStreamClear(converter_);
}

void SoundStream::PlayFrom(int channel, double seconds) {
    // The mixer runs Fill only on a playing channel, and each call below waits for a mixer pass
    // in progress: once halted (which also drops the channel's effects), the stream is ours to
    // move until the channel plays again.
    Mix_HaltChannel(channel);
    Seek(seconds);
    Mix_RegisterEffect(channel, Fill, nullptr, this);
    Mix_PlayChannel(channel, carrier_, -1);
}

void SoundStream::Fill(int channel, void* buffer, int length, void* self) {
    auto& stream = *static_cast<SoundStream*>(self);
    while (!stream.ended_ && SDL_AudioStreamAvailable(stream.converter_) < length) {
        std::size_t got = 0;
        const int result =
            mpg123_read(stream.decoder_, stream.decoded_.data(), stream.decoded_.size(), &got);
        if (got > 0)
            SDL_AudioStreamPut(stream.converter_, stream.decoded_.data(), static_cast<int>(got));
        // The end, or a broken frame from which the file cannot go on.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            stream.ended_ = true;
            SDL_AudioStreamFlush(stream.converter_);
        }
    }
    const int filled = std::max(0, SDL_AudioStreamGet(stream.converter_, buffer, length));
    std::memset(static_cast<Uint8*>(buffer) + filled, 0, static_cast<std::size_t>(length - filled));
    // Played out: the channel stops at the mixer's next pass, as a chunk's would at its end.
    if (stream.ended_ && SDL_AudioStreamAvailable(stream.converter_) == 0)
        Mix_ExpireChannel(channel, 1);
}
