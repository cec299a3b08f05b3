#include "sim/lap_mix.h"

#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "frame/step_period.h"
#include "sound/restart_fade.h"
#include "sound/sound_files.h"

namespace {

constexpr int kRate = 44100;

// A whole sound as interleaved stereo floats at 44.1 kHz. A file at another rate is resampled
// by the decoder itself.
bool DecodeWhole(const char* path, std::vector<float>& samples, std::string& error) {
    int status = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &status);
    if (decoder == nullptr) {
        error = "cannot start the MP3 decoder";
        return false;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    const auto open = [&] {
        return mpg123_open_fixed(decoder, path, MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK &&
               mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK;
    };
    bool opened = open();
    if (opened && rate != kRate) {
        mpg123_close(decoder);
        mpg123_param(decoder, MPG123_FORCE_RATE, kRate, 0);
        opened = open() && rate == kRate;
    }
    if (!opened) {
        error = std::string(path) + ": cannot decode";
        mpg123_delete(decoder);
        return false;
    }
    samples.clear();
    unsigned char buffer[16384];
    std::size_t got = 0;
    int result = MPG123_OK;
    while ((result = mpg123_read(decoder, buffer, sizeof buffer, &got)) == MPG123_OK ||
           result == MPG123_NEW_FORMAT || got > 0) {
        const auto* floats = reinterpret_cast<const float*>(buffer);
        samples.insert(samples.end(), floats, floats + got / sizeof(float));
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    mpg123_delete(decoder);
    return true;
}

std::size_t FrameOfStep(long step) {
    return static_cast<std::size_t>(std::llround(step * kStepSeconds * kRate));
}

bool WriteFloatWav(const std::string& path, const std::vector<float>& samples, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const auto put32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
    const auto put16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 4);
    std::fwrite("RIFF", 1, 4, file);
    put32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(16);
    put16(3);  // IEEE float
    put16(2);
    put32(kRate);
    put32(kRate * 2 * 4);
    put16(2 * 4);
    put16(32);
    std::fwrite("data", 1, 4, file);
    put32(bytes);
    std::fwrite(samples.data(), 4, samples.size(), file);
    const bool written = !std::ferror(file);
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool WriteLapMix(const std::string& path, long steps, const std::vector<PlayedSound>& plays,
                 std::string& error) {
    std::map<std::string, std::vector<float>> sounds;
    for (const SoundFile& sound : kStartupSounds) {
        if (!DecodeWhole(sound.path, sounds[sound.name], error)) return false;
    }
    std::vector<float> mix(FrameOfStep(steps) * 2, 0.0f);
    // Each play sounds until its end or until the same name starts again, and then dies away
    // over the restart fade, as the sound library does.
    const long fade = static_cast<long>(kRate) * kRestartFadeMs / 1000;
    std::map<std::string, std::vector<std::size_t>> starts;
    for (const PlayedSound& play : plays) starts[play.name].push_back(FrameOfStep(play.step));
    for (const auto& [name, frames] : starts) {
        const std::vector<float>& sound = sounds[name];
        const std::size_t end = mix.size() / 2;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const bool cutShort = i + 1 < frames.size();
            const std::size_t cut = cutShort ? frames[i + 1] : end;
            const std::size_t stop = cutShort ? std::min(end, cut + fade) : end;
            for (std::size_t f = frames[i], k = 0; f < stop && k * 2 + 1 < sound.size(); ++f, ++k) {
                const float gain =
                    f < cut ? 1.0f : RestartFadeGain(static_cast<long>(f - cut), fade);
                mix[f * 2] += sound[k * 2] * gain;
                mix[f * 2 + 1] += sound[k * 2 + 1] * gain;
            }
        }
    }
    return WriteFloatWav(path, mix, error);
}

bool WriteCues(const std::string& path, const std::vector<PlayedSound>& plays, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    for (const PlayedSound& play : plays)
        std::fprintf(file, "%ld %s\n", play.step, play.name.c_str());
    if (std::fclose(file) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
