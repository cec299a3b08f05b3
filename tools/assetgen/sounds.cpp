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
// instead of fighting it: the explosion's crunch cuts through on its own, and the lock-on purr
// stays well under the music.
constexpr double kMusicLufs = -18.0;
// Leaves room for the encoder's overshoot, and for the effects over the music in the mix.
constexpr double kPeakDb = -5.0;

// A one-pole filter: low-pass at `corner` Hz; the high-pass is what it takes away.
struct OnePole {
    double k, state = 0;
    explicit OnePole(double corner) : k(1.0 - std::exp(-kTwoPi * corner / kRate)) {}
    double Low(double x) { return state += k * (x - state); }
    double High(double x) { return x - Low(x); }
};

// An explosion ("hit"), restarted as often as every step in a busy stretch. What carries is the
// crunch: a crack, then debris that crackles at 1-4 kHz in grains that thin out over half a
// second, scattered from left to right, so that it reads on laptop and phone speakers; its weight
// a blast of noise at 120-500 Hz. Under them a short, light body, a thump that falls from 130 Hz
// to 65 Hz, rounded into harmonics that small speakers can play and kept above 60 Hz so that it
// leaves room for the music's kick and bass. The whole impact within 120 ms (a restart often
// comes soon after), then the crackle alone, thinning out by 450 ms.
Stereo Explosion() {
    Stereo out(0.45);
    Scatter noise(99), noiseRight(57), grains(17), blastNoise(31);
    OnePole bodyLow(55.0), bodyLow2(55.0);  // two high-passes: nothing under 60 Hz to speak of
    OnePole blastHigh(120.0), blastHigh2(120.0), blastLow(500.0), blastLow2(500.0);
    OnePole crackLow(8000.0);
    OnePole crunchHighL(1000.0), crunchHighR(1000.0), crunchHighL2(1000.0), crunchHighR2(1000.0);
    OnePole crunchLowL(3800.0), crunchLowR(3800.0), crunchLowL2(3800.0), crunchLowR2(3800.0);
    double bodyPhase = 0, grainLeft = 0, grainRight = 0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = 1.0 - std::exp(-t * 1500.0);
        // The body: a falling sine, soft-clipped into its own harmonics, gone in about 150 ms.
        bodyPhase += (65.0 + 65.0 * std::exp(-t * 18.0)) / kRate;
        const double bodyShape = attack * std::exp(-t * 24.0);
        double body = std::tanh(2.4 * std::sin(kTwoPi * bodyPhase)) * bodyShape;
        body = bodyLow2.High(bodyLow.High(body));
        // The blast: noise at 120-500 Hz, the shove of the air, loudest over its first 80 ms
        // (a restart often cuts the rest): the weight of the hit, where small speakers still
        // play it and under the kick's and bass's lowest notes it leaves alone.
        const double blast =
            blastLow2.Low(blastLow.Low(blastHigh2.High(blastHigh.High(blastNoise.Range(-1, 1))))) *
            attack * std::exp(-t * 40.0);
        // The crack: the first few milliseconds, bright but not into the encoder's top octave.
        const double crack = crackLow.Low(noise.Range(-1, 1)) * attack * std::exp(-t * 260.0);
        // The crunch: grains of debris, each a few milliseconds, hitting ever more rarely; each
        // grain lands somewhere between hard left and hard right, from noise of its own side.
        const double rate = 60.0 + 1400.0 * std::exp(-t * 14.0);  // grains a second
        if (grains.Next() < rate / kRate) {
            const double strength = 0.35 + 0.65 * grains.Next();
            const double side = grains.Next();
            grainLeft = std::max(grainLeft, strength * std::cos(1.5707963 * side));
            grainRight = std::max(grainRight, strength * std::sin(1.5707963 * side));
        }
        grainLeft *= 0.9975;  // about 9 ms to fall to a third
        grainRight *= 0.9975;
        const double fade = std::exp(-t * 9.0);
        const double nl = noise.Range(-1, 1), nr = noiseRight.Range(-1, 1);
        const double crunchL =
            crunchLowL2.Low(crunchLowL.Low(crunchHighL2.High(crunchHighL.High(nl)))) * grainLeft *
            fade;
        const double crunchR =
            crunchLowR2.Low(crunchLowR.Low(crunchHighR2.High(crunchHighR.High(nr)))) * grainRight *
            fade;
        // The ends fade over the last 40 ms, so that the file stops in silence.
        const double tail = std::min(1.0, (0.45 - t) / 0.04);
        const double middle = 0.6 * body + 9.0 * blast + 0.25 * crack;
        out.left[i] = static_cast<float>(tail * (middle + 4.0 * crunchL));
        out.right[i] = static_cast<float>(tail * (middle + 4.0 * crunchR));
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

// The lock-on tick ("loc"), restarted every step (33 ms) while an enemy stays in the sight: a
// soft tick of noise at 1.3-3 kHz, there in a quarter of a millisecond and gone in about 8 ms.
// Restarted every step, the ticks become an even purr with no pitch to whine, above the
// melodies and under the music; each tick dies away before the next restart, so that the
// restarts cut nothing and keep the step's own time. Only the last play, when the sight lets
// the enemy go, is heard past 40 ms (the next restart and its 5 ms fade): from 45 ms a short
// chirp falling from 2.4 kHz to 1.6 kHz says that the lock has dropped.
Stereo LockTick() {
    constexpr double kLength = 0.110, kChirp = 0.045, kChirpLength = 0.055;
    Stereo out(kLength);
    Scatter noise(23);
    OnePole high(1300.0), high2(1300.0), low(3200.0), low2(3200.0), low3(3200.0);
    double chirpPhase = 0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double envelope = (1.0 - std::exp(-t * 4000.0)) * std::exp(-t * 600.0);
        const double tick = low3.Low(low2.Low(low.Low(high2.High(high.High(noise.Range(-1, 1))))));
        double chirp = 0;
        if (t >= kChirp && t < kChirp + kChirpLength) {
            const double u = (t - kChirp) / kChirpLength;
            chirpPhase += (2400.0 - 800.0 * u) / kRate;
            chirp = 0.06 * std::sin(kTwoPi * chirpPhase) * std::sin(3.14159265358979 * u);
        }
        out.Add(i, static_cast<float>(envelope * tick + chirp), 0.0f);
    }
    return out;
}

bool Write(const std::string& path, Stereo audio, double lufs, double peakDb = kPeakDb,
           Edges edges = Edges::Faded) {
    Master(audio, lufs, peakDb, edges);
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

// A track as it is mastered: nothing under 20 Hz (some of the SoundFont's leads carry an
// offset), and the low mids, where the band's chords and the melody's lower notes pile up,
// taken down a little so that each part keeps its own place.
Stereo Mastered(int track, SoundFontSynth& synth) {
    Stereo audio = ComposeTrack(track, synth);
    HighPass(audio, 20.0);
    Equalise(audio, 440.0, -3.0, 0.9);
    return audio;
}

}  // namespace

bool WriteSounds(const std::string& root) {
    SoundFontSynth synth;
    bool ok = Write(PathOf(root, kFirstTrack), Mastered(1, synth), kMusicLufs);
    ok = Write(PathOf(root, kSecondTrack), Mastered(2, synth), kMusicLufs) && ok;
    ok = Write(PathOf(root, kThirdTrack), Mastered(3, synth), kMusicLufs) && ok;
    ok = Write(PathOf(root, kHitSound), Explosion(), -24.0, -10.5, Edges::AsShaped) && ok;
    ok = Write(PathOf(root, kShotSound), Shot(), -28.0, -13.0) && ok;
    ok = Write(PathOf(root, kLockSound), LockTick(), -31.0, -14.0, Edges::AsShaped) && ok;
    return ok;
}
