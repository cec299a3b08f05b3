#include <cmath>
#include <cstdio>
#include <string>

#include "assetgen/assets.h"
#include "assetgen/audio.h"
#include "assetgen/mp3_writer.h"
#include "assetgen/music.h"
#include "assetgen/noise.h"
#include "assetgen/soundfont.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Loudness targets: music at -18 LUFS; the effects under it, so that they sit in the mix
// instead of fighting it, but for the explosion's first 150 ms, which punch a few dB over the
// music, and the lock-on tick, short but heard (its peak over -24 dBFS).
constexpr double kMusicLufs = -18.0;
// Leaves room for the encoder's overshoot, and for the effects over the music in the mix.
constexpr double kPeakDb = -5.0;

// An explosion ("hit"), restarted every few steps in a busy stretch: a punch of mid-range noise
// over a short thump, loud for its first 150 ms and nearly gone by 250 ms, so that a restart
// lands on quiet material instead of cutting a loud tail.
Stereo Explosion() {
    Stereo out(0.6);
    Scatter noise(99);
    double low = 0, band = 0, phase = 0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = noise.Range(-1, 1);
        // Two one-pole filters: a darkening low part and a band around a few hundred Hz.
        low += (0.02 + 0.12 * std::exp(-t * 10.0)) * (n - low);
        band += 0.18 * (n - band);
        const double body = (band - low) * 2.2 + low * 0.9;
        phase += (45.0 + 90.0 * std::exp(-t * 25.0)) / kRate;
        const double thump = std::sin(kTwoPi * phase) * std::exp(-t * 14.0);
        const double envelope = std::exp(-t * 14.0) * (1.0 - std::exp(-t * 600.0));
        const double sample = (body + 0.7 * thump) * envelope;
        out.Add(i, static_cast<float>(sample), static_cast<float>(0.2 * std::sin(t * 11.0)));
    }
    return out;
}

// A shot: a falling square chirp with a click of noise.
Stereo Shot() {
    Stereo out(0.16);
    Scatter noise(5);
    double phase = 0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (1300.0 * std::exp(-t * 12.0) + 250.0) / kRate;
        const double chirp = (std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0) * std::exp(-t * 22.0);
        const double click = noise.Range(-1, 1) * std::exp(-t * 120.0);
        out.Add(i, static_cast<float>(0.5 * chirp + 0.5 * click), 0.0f);
    }
    return out;
}

// The lock-on tick ("loc"), restarted every step while an enemy stays in the sight: 12 ms of
// two soft partials under a smooth bell, a tick rather than a tone, over long before the next
// restart.
Stereo LockTick() {
    Stereo out(0.012);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double s = static_cast<double>(i) / out.Frames();
        const double bell = 0.5 - 0.5 * std::cos(kTwoPi * s);
        const double t = static_cast<double>(i) / kRate;
        const double tone =
            0.7 * std::sin(kTwoPi * 2350.0 * t) + 0.3 * std::sin(kTwoPi * 3520.0 * t);
        out.Add(i, static_cast<float>(bell * bell * tone), 0.0f);
    }
    return out;
}

bool Write(const std::string& path, Stereo audio, double lufs, double peakDb = kPeakDb) {
    Master(audio, lufs, peakDb);
    if (!WriteMp3(path, audio)) {
        std::fprintf(stderr, "gryvel-assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteSounds(const std::string& folder) {
    SoundFontSynth synth;
    bool ok = Write(folder + "/bgm01.mp3", ComposeTrack(1, synth), kMusicLufs);
    ok = Write(folder + "/bgm02.mp3", ComposeTrack(2, synth), kMusicLufs) && ok;
    ok = Write(folder + "/bgm03.mp3", ComposeTrack(3, synth), kMusicLufs) && ok;
    ok = Write(folder + "/bom2.mp3", Explosion(), -22.5, -8.5) && ok;
    ok = Write(folder + "/SHOT.mp3", Shot(), -28.0, -13.0) && ok;
    ok = Write(folder + "/Loc2.mp3", LockTick(), -26.0, -18.0) && ok;
    return ok;
}
