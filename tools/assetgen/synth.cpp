/*
 * Synthesis by hand into Stereo buffers. PlayNote runs one or two band-limited oscillators through
 * a linear ADSR envelope and a state-variable low-pass. Kick, Snare and HiHat build drums from
 * falling sines and seeded noise. Every call adds its samples into `out` from its start frame
 * onward, so notes and hits overlap freely. Each call starts with fresh phase, filter and noise
 * state, so a note or hit sounds the same wherever it falls.
 */
#include "assetgen/synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// PolyBLEP: rounds the jump of a saw or square over one sample, which keeps aliasing down.
double Blep(double t, double dt) {
    // Just after the jump, with t/dt in [0,1), this returns -(t/dt-1)²: -1 at the jump rising to
    // 0. Just before it, the result rises from 0 to 1. A saw minus this meets 0 from both sides
    // instead of leaping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += Blep(phase, dt);
            // The square's downward jump sits at phase 0.5; shifting by half a cycle puts it where
            // Blep looks, and it is subtracted because it falls.
            v -= Blep(std::fmod(phase + 0.5, 1.0), dt);
            return v;
        }
        case Wave::SoftSaw:
            // Sixty per cent saw and forty per cent sine at the same phase: the saw's upper
            // harmonics at lower weight.
            return 0.6 * (2.0 * phase - 1.0 - Blep(phase, dt)) + 0.4 * std::sin(kTwoPi * phase);
    }
    // Reached only by a Wave value that no case names.
    return 0.0;
}

// Rises linearly to 1 over the attack, falls to the sustain level over the decay, and holds it
// until `length`. From there it falls linearly to 0 over the release.
double Envelope(const Voice& v, double t, double length) {
    if (t < v.attack) return t / v.attack;
    if (t < v.attack + v.decay) return 1.0 - (1.0 - v.sustain) * (t - v.attack) / v.decay;
    if (t < length) return v.sustain;
    // A note released mid-decay releases from the level it had reached. With attack 0.01, decay
    // 0.1, sustain 0.5 and length 0.06, the level is 1 - 0.5·0.5 = 0.75.
    const double level =
        length < v.attack + v.decay
            ? 1.0 - (1.0 - v.sustain) * std::min(1.0, std::max(0.0, (length - v.attack) / v.decay))
            : v.sustain;
    // Clamped at 0, so time past the release stays silent.
    return std::max(0.0, level * (1.0 - (t - length) / v.release));
}

// A fixed noise source per hit, so the drums sound the same on every run.
struct Noise {
    std::uint32_t state;
    double Next() {
        // A linear congruential step; the sequence depends only on the seed.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2²³, less 1, give a value in [-1, 1).
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

}  // namespace

double MidiToHz(double note) {
    // Equal temperament from note 69 at 440 Hz: 81 gives 880 and 57 gives 220.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void PlayNote(Stereo& out, const Voice& voice, double start, double length, double note,
              double velocity) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    // Covers the held length plus the release tail.
    const std::size_t count = static_cast<std::size_t>((length + voice.release) * kRate);
    // The second oscillator starts 0.37 of a cycle on, so the detuned pair does not begin in
    // phase.
    double phase1 = 0, phase2 = 0.37;
    double low = 0, band = 0;  // state-variable filter
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A 5.5 Hz wobble of `vibrato` semitones, faded in linearly over the first 0.3 s.
        const double wobble = voice.vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        const double f1 = MidiToHz(note + wobble);
        const double f2 = MidiToHz(note + wobble + voice.detune);
        double sample = Oscillator(voice.wave, phase1, f1 / kRate);
        if (voice.detune != 0) sample = 0.5 * (sample + Oscillator(voice.wave, phase2, f2 / kRate));
        // fmod keeps each phase in [0, 1), the range that Oscillator and Blep work on.
        phase1 = std::fmod(phase1 + f1 / kRate, 1.0);
        phase2 = std::fmod(phase2 + f2 / kRate, 1.0);
        const double envelope = Envelope(voice, t, length);
        // The envelope opens the filter by up to `filterEnvelope` Hz, capped at 16 kHz.
        const double cutoff = std::min(16000.0, voice.cutoff + voice.filterEnvelope * envelope);
        const double f = 2.0 * std::sin(3.14159265 * cutoff / kRate / 2.0);
        // Resonance 0 gives damping 1, and resonance 1 gives 0.1, which rings strongly at the
        // cutoff.
        const double q = 1.0 - voice.resonance * 0.9;
        // Low is updated from the previous band, then high, then band; only the low output is
        // played.
        low += f * band;
        const double high = sample - low - q * band;
        band += f * high;
        out.Add(first + i, static_cast<float>(low * envelope * voice.level * velocity), voice.pan);
    }
}

void Kick(Stereo& out, double start, double level) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.35 * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch falls from 145 Hz toward 45 Hz; by 0.1 s it is near 48 Hz.
        const double f = 45.0 + 100.0 * std::exp(-t * 35.0);
        phase += f / kRate;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t * 9.0);
        // A click falling linearly from 0.4 to 0 over the first 4 ms.
        const double click = t < 0.004 ? (1.0 - t / 0.004) * 0.4 : 0.0;
        out.Add(first + i, static_cast<float>((body + click) * level), 0.0f);
    }
}

void Snare(Stereo& out, double start, double level, std::uint32_t seed) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    Noise noise{seed};
    double low = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.22 * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = noise.Next();
        // A one-pole low-pass; n minus it keeps the noise's upper part.
        low += 0.25 * (n - low);
        const double rattle = (n - low) * std::exp(-t * 18.0);
        // The 185 Hz tone dies faster than the rattle (rate 30 against 18).
        const double tone = std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 30.0);
        out.Add(first + i, static_cast<float>((0.8 * rattle + 0.5 * tone) * level), 0.1f);
    }
}

void HiHat(Stereo& out, double start, double level, double length, std::uint32_t seed) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    Noise noise{seed};
    // An even seed puts the hit at -0.6 and an odd one at 0.6.
    const float pan = (seed % 2 == 0 ? -0.6f : 0.6f);
    double low = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = noise.Next();
        low += 0.25 * (n - low);  // a high-pass about 2 kHz: the hats sit in the presence band
        // The decay is scaled by `length`, so each hit reaches e⁻⁴, about 0.018, at its end
        // whatever its length.
        const double hiss = (n - low) * std::exp(-t * 4.0 / length);
        // Each hit lands somewhere across the field: the hats spread the mix wide.
        out.Add(first + i, static_cast<float>(hiss * level), pan);
    }
}
