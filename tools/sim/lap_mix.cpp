#include "sim/lap_mix.h"

#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "base/file_probe.h"
#include "base/step_period.h"
#include "sound/restart_fade.h"
#include "sound/sound_files.h"

namespace {

// A whole sound as interleaved stereo floats at 44.1 kHz. A file at another rate is resampled
// by the decoder itself.
bool DecodeWhole(const char* path, std::vector<float>& samples, std::string& error) {
    // Checked without waiting first: only a regular file is opened to decode.
    if (const std::string why = WhyUnreadable(path); !why.empty()) {
        error = std::string(path) + ": " + why;
        return false;
    }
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
    if (opened && rate != LapMixer::kRate) {
        mpg123_close(decoder);
        mpg123_param(decoder, MPG123_FORCE_RATE, LapMixer::kRate, 0);
        opened = open() && rate == LapMixer::kRate;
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
    put32(LapMixer::kRate);
    put32(LapMixer::kRate * 2 * 4);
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

bool LapMixer::Open(std::string& error) {
    for (const SoundFile& sound : kStartupSounds) {
        if (!DecodeWhole(sound.path, sounds_[sound.name], error)) return false;
    }
    return true;
}

void LapMixer::Play(long step, const std::string& name) {
    const std::size_t start = FrameOfStep(step);
    std::vector<Voice>& voices = voices_[name];
    // A play of the name started at the same moment has not been heard yet: this one takes its
    // place, and what it cut goes on dying away (the sound library plays one, not both).
    if (!voices.empty() && voices.back().start == start) voices.pop_back();
    // The play before it of the same name is cut here and dies away over the restart fade.
    if (!voices.empty() && voices.back().cut == kNotCut) voices.back().cut = start;
    voices.push_back(Voice{start, kNotCut});
}

void LapMixer::MixUntil(long step, std::vector<float>& out) {
    const std::size_t end = FrameOfStep(step);
    const std::size_t fade = static_cast<std::size_t>(RestartFadeFrames(kRate));
    // Where a play stops sounding: at its sound's end, or at the end of its fade once cut. The
    // plays of a name stop in the order they start.
    const auto stopOf = [fade](const Voice& voice, std::size_t length) {
        return voice.cut == kNotCut ? voice.start + length
                                    : std::min(voice.start + length, voice.cut + fade);
    };
    struct Name {
        const std::vector<float>* sound;
        const std::vector<Voice>* voices;
        std::size_t first;  // the first play still sounding
    };
    std::vector<Name> names;
    for (const auto& [name, voices] : voices_) names.push_back({&sounds_[name], &voices, 0});
    for (std::size_t f = mixed_; f < end; ++f) {
        // Summed in the order of the names, then of the plays, whatever the chunk.
        float left = 0.0f, right = 0.0f;
        for (Name& name : names) {
            const std::vector<float>& sound = *name.sound;
            const std::vector<Voice>& voices = *name.voices;
            const std::size_t length = sound.size() / 2;
            while (name.first < voices.size() && stopOf(voices[name.first], length) <= f) {
                ++name.first;
            }
            for (std::size_t i = name.first; i < voices.size() && voices[i].start <= f; ++i) {
                const Voice& voice = voices[i];
                if (f >= stopOf(voice, length)) continue;
                const std::size_t k = f - voice.start;
                const float gain = voice.cut == kNotCut || f < voice.cut
                                       ? 1.0f
                                       : RestartFadeGain(static_cast<long>(f - voice.cut),
                                                         static_cast<long>(fade));
                left += sound[k * 2] * gain;
                right += sound[k * 2 + 1] * gain;
            }
        }
        out.push_back(left);
        out.push_back(right);
    }
    mixed_ = std::max(mixed_, end);
    // Plays that have ended are forgotten, so a long run keeps a handful.
    for (auto& [name, voices] : voices_) {
        const std::size_t length = sounds_[name].size() / 2;
        voices.erase(
            std::remove_if(voices.begin(), voices.end(),
                           [&](const Voice& voice) { return stopOf(voice, length) <= mixed_; }),
            voices.end());
    }
}

std::size_t LapMixer::FrameOfStep(long step) {
    return static_cast<std::size_t>(std::llround(step * kStepSeconds * kRate));
}

bool WriteLapMix(const std::string& path, long steps, const std::vector<PlayedSound>& plays,
                 std::string& error) {
    LapMixer mixer;
    if (!mixer.Open(error)) return false;
    for (const PlayedSound& play : plays) mixer.Play(play.step, play.name);
    std::vector<float> mix;
    mixer.MixUntil(steps, mix);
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
