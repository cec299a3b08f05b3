#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "assetgen/assets.h"
#include "assetgen/audio.h"
#include "assetgen/mp3_writer.h"
#include "assetgen/music.h"
#include "assetgen/noise.h"
#include "assetgen/soundfont.h"
#include "base/step_period.h"
#include "sound/sound_files.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Loudness targets: music at -18 LUFS; the effects under it, so that they sit in the mix
// instead of fighting it, but for the explosion's first 150 ms, which punch a few dB over the
// music; the lock-on warble well under it, a steady tone rather than a cutting one.
constexpr double kMusicLufs = -18.0;
// Leaves room for the encoder's overshoot, and for the effects over the music in the mix.
constexpr double kPeakDb = -5.0;

// An explosion ("hit"), restarted every few steps in a busy stretch: a short crack, then a boom
// that falls from about 140 Hz to 50 Hz over its first 200 ms under a rumble whose top closes
// down with it, so that it darkens as it dies (never a hiss). Loud for its first 150 ms and nearly
// gone by 350 ms, so that a restart lands on quiet material instead of cutting a loud tail.
Stereo Explosion() {
    Stereo out(0.6);
    Scatter noiseL(99), noiseR(7), crackNoise(31);
    double boomPhase = 0;
    double lowL1 = 0, lowL2 = 0, lowR1 = 0, lowR2 = 0, crackTone = 0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The boom: a falling sine, rounded by a soft clip so that small speakers still hear it.
        boomPhase += (50.0 + 90.0 * std::exp(-t * 11.0)) / kRate;
        // Past its punch the body dies faster, so that hits close together do not pile up
        // into a drone.
        const double after = std::max(0.0, t - 0.15);
        const double boomEnvelope =
            (1.0 - std::exp(-t * 900.0)) * std::exp(-t * 7.5) * std::exp(-after * 8.0);
        const double boom = std::tanh(1.6 * std::sin(kTwoPi * boomPhase)) * boomEnvelope;
        // The rumble: noise through two one-pole low-passes whose corner falls from 3 kHz
        // to 150 Hz; left and right from partly different noise, for width.
        const double corner = 150.0 + 3000.0 * std::exp(-t * 14.0);
        const double k = 1.0 - std::exp(-kTwoPi * corner / kRate);
        const double shared = noiseL.Range(-1, 1);
        const double nl = 0.7 * shared + 0.3 * noiseR.Range(-1, 1);
        const double nr = 0.7 * shared - 0.3 * noiseR.Range(-1, 1);
        lowL1 += k * (nl - lowL1);
        lowL2 += k * (lowL1 - lowL2);
        lowR1 += k * (nr - lowR1);
        lowR2 += k * (lowR1 - lowR2);
        const double rumbleEnvelope =
            (1.0 - std::exp(-t * 900.0)) * std::exp(-t * 8.0) * std::exp(-after * 8.0);
        // The crack: 20 ms of noise, darker than a click.
        crackTone += 0.45 * (crackNoise.Range(-1, 1) - crackTone);
        const double crack = crackTone * std::exp(-t * 110.0);
        const double left = 0.95 * boom + 2.6 * lowL2 * rumbleEnvelope + 2.4 * crack;
        const double right = 0.95 * boom + 2.6 * lowR2 * rumbleEnvelope + 2.4 * crack;
        out.left[i] = static_cast<float>(left);
        out.right[i] = static_cast<float>(right);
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

// The lock-on warble ("loc"), restarted every step (33 ms) while an enemy stays in the sight.
// A reed-like tone on G5 (a note of all three tracks' keys) that wavers once every 33 ms, with a
// few harmonics falling away above it; it comes in over
// 5 ms, as long as the fade that ends a cut play, and holds steady past the next restart, so
// that restarts every step join into one even warble instead of a rattle. The tone's cycles fit
// the step exactly, so the new play comes in in phase with the old. Alone it lasts 99 ms.
Stereo LockWarble() {
    constexpr double kStep = kStepSeconds;     // the game's step
    constexpr double kCarrier = 26.0 / kStep;  // 788 Hz, about G5: 26 cycles a step
    constexpr double kWaver = 1.0 / kStep;     // one waver a step
    constexpr double kDepth = 0.05;            // the waver: 5 % each way
    constexpr double kAttack = 0.005, kHold = 0.066, kLength = 0.099;
    // A soft reed rather than a bare sine: a few falling harmonics, the top one near 3.5 kHz.
    constexpr double kHarmonics[] = {1.0, 0.5, 0.3, 0.12};
    Stereo out(kLength);
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The phase of a tone whose frequency wavers as kCarrier * (1 + kDepth sin(2 pi kWaver t)).
        const double phase = kCarrier * t + kCarrier * kDepth *
                                                (1.0 - std::cos(kTwoPi * kWaver * t)) /
                                                (kTwoPi * kWaver);
        double tone = 0;
        for (int h = 0; h < 4; ++h) tone += kHarmonics[h] * std::sin(kTwoPi * (h + 1) * phase);
        double envelope = 1.0;
        if (t < kAttack) {
            envelope = t / kAttack;
        } else if (t > kHold) {
            envelope = 0.5 + 0.5 * std::cos(3.14159265358979 * (t - kHold) / (kLength - kHold));
        }
        out.Add(i, static_cast<float>(envelope * tone), 0.0f);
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

// Where the game reads the sound it plays by `name`, under `root`.
std::string PathOf(const std::string& root, const char* name) {
    const SoundFile* file = SoundFileNamed(name);
    if (file == nullptr) throw std::logic_error(std::string("no sound file for ") + name);
    return root + "/" + file->path;
}

}  // namespace

bool WriteSounds(const std::string& root) {
    SoundFontSynth synth;
    bool ok = Write(PathOf(root, kFirstTrack), ComposeTrack(1, synth), kMusicLufs);
    ok = Write(PathOf(root, kSecondTrack), ComposeTrack(2, synth), kMusicLufs) && ok;
    ok = Write(PathOf(root, kThirdTrack), ComposeTrack(3, synth), kMusicLufs) && ok;
    ok = Write(PathOf(root, kHitSound), Explosion(), -22.5, -8.5) && ok;
    ok = Write(PathOf(root, kShotSound), Shot(), -28.0, -13.0) && ok;
    ok = Write(PathOf(root, kLockSound), LockWarble(), -31.0, -22.0) && ok;
    return ok;
}
