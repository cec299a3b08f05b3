#include "assetgen/music.h"

#include <array>
#include <cmath>
#include <vector>

#include "assetgen/noise.h"
#include "assetgen/synth.h"

namespace {

struct TrackPlan {
    int tonic;                 // MIDI note of the key's tonic, bass register
    std::array<int, 7> scale;  // semitones above the tonic
    double bpm;
    double seconds;             // about how long; the track ends on a whole phrase
    std::array<int, 8> chords;  // scale degree of each bar's chord, an 8-bar cycle
    std::uint32_t seed;
    Voice lead, bass, pad, arp;
};

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// Track 3 is cued 1800 steps (59.4 s) before the lap restarts and starts track 1 again: it is
// shorter, so that it has ended, on its tonic, before the next lap's music begins.
TrackPlan PlanOf(int number) {
    Voice lead{Wave::Square, 0.01, 0.15, 0.6, 0.12, 3200, 0.35, 2200, 0.08, 0.25, 0.15f, 0.2f};
    Voice bass{Wave::Saw, 0.005, 0.12, 0.5, 0.05, 420, 0.5, 1100, 0.0, 0.0, 0.2f, 0.0f};
    Voice pad{Wave::SoftSaw, 0.3, 0.6, 0.7, 0.8, 1400, 0.1, 500, 0.12, 0.0, 0.06f, -0.5f};
    Voice arp{Wave::Saw, 0.002, 0.08, 0.2, 0.05, 2800, 0.5, 3000, 0.0, 0.0, 0.06f, 0.6f};
    switch (number) {
        case 1:  // opening: hopeful minor, steady
            return {45, kMinor, 138, 85, {0, 5, 2, 6, 0, 5, 2, 4}, 101, lead, bass, pad, arp};
        case 2: {  // middle: tense phrygian, faster, darker lead
            lead.wave = Wave::Saw;
            lead.cutoff = 2600;
            return {40, kPhrygian, 150, 85, {0, 3, 1, 0, 5, 3, 6, 4}, 202, lead, bass, pad, arp};
        }
        default: {  // final approach: driving harmonic minor, fastest, brightest
            lead.cutoff = 4200;
            arp.level = 0.07f;
            return {48,  kHarmonicMinor, 164,  55,  {0, 5, 3, 4, 0, 5, 3, 4},
                    303, lead,           bass, pad, arp};
        }
    }
}

// The MIDI note of scale degree `degree` (may run past 7 or below 0) in the octave above tonic.
int NoteOf(const TrackPlan& plan, int degree, int octave) {
    const int wrapped = ((degree % 7) + 7) % 7;
    const int octaves = (degree - wrapped) / 7;
    return plan.tonic + 12 * (octave + octaves) + plan.scale[wrapped];
}

constexpr int kRest = -99;

// A two-bar motif of eighth notes: scale steps relative to the chord root, kRest for a rest.
// Strong beats land on chord tones; the line moves by steps and small leaps between them.
std::vector<int> Motif(Scatter& scatter) {
    std::vector<int> motif(16);
    int step = 0;
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 0) {
            const int tones[3] = {0, 2, 4};
            step = tones[static_cast<int>(scatter.Next() * 3) % 3];
        } else {
            step += static_cast<int>(scatter.Range(-2.0, 2.99));
        }
        motif[i] = (i % 8 == 7 && scatter.Next() < 0.5) ? kRest : step;
    }
    return motif;
}

// A phrase of four bars is two motifs; a melody section of 16 bars runs A A' B A'': the answer
// A' ends on the root instead of where A went, B is a new motif, and A'' is A a third higher.
struct Phrases {
    std::vector<int> a, answer, b, raised;
};

Phrases PhrasesOf(Scatter& scatter) {
    Phrases p;
    p.a = Motif(scatter);
    p.b = Motif(scatter);
    p.answer = p.a;
    for (int i = 12; i < 16; ++i) p.answer[i] = i == 15 ? kRest : (i == 12 ? 2 : i == 13 ? 1 : 0);
    p.raised = p.a;
    for (int& step : p.raised) {
        if (step != kRest) step += 2;
    }
    return p;
}

const std::vector<int>& PhraseFor(const Phrases& p, int barInSection) {
    switch ((barInSection / 4) % 4) {
        case 0:
            return p.a;
        case 1:
            return p.answer;
        case 2:
            return p.b;
        default:
            return p.raised;
    }
}

}  // namespace

Stereo ComposeTrack(int number) {
    const TrackPlan plan = PlanOf(number);
    const double beat = 60.0 / plan.bpm, bar = 4 * beat;
    // Whole four-bar phrases, plus the closing bar.
    const int bars = static_cast<int>(plan.seconds / bar) / 4 * 4 + 1;
    Stereo out(bars * bar + 2.5);
    Scatter scatter(plan.seed);
    const Phrases phrases = PhrasesOf(scatter);

    // Sections by bar: a two-bar intro, the groove, the melody, a breakdown, the finale, and a
    // cadence: the dominant, then the tonic held.
    const int lastBar = bars - 1;
    const int grooveFrom = 2, melodyFrom = 6, breakFrom = (bars * 2 / 3) / 4 * 4,
              finaleFrom = breakFrom + 4;
    std::uint32_t hitSeed = plan.seed * 7919u;
    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        int degree = plan.chords[b % 8];
        if (b == lastBar - 1) degree = 4;
        if (b == lastBar) degree = 0;
        const bool phraseEnd = b % 4 == 3;
        const bool drums = b >= grooveFrom && (b < breakFrom || b >= finaleFrom) && b < lastBar;
        const bool melody = b >= melodyFrom && b < lastBar - 1;
        // Pad: the chord held for the bar, doubled left and right a few cents apart for width
        // (the last one rings out).
        for (int tone : {0, 2, 4}) {
            for (const float side : {-0.7f, 0.7f}) {
                Voice pad = plan.pad;
                pad.pan = side;
                pad.level = plan.pad.level * 0.75f;
                PlayNote(out, pad, t0, b == lastBar ? bar * 1.8 : bar * 0.95,
                         NoteOf(plan, degree + tone, 2) + (side < 0 ? -0.08 : 0.08), 1.0);
            }
        }
        if (b == lastBar) {
            PlayNote(out, plan.bass, t0, bar * 1.5, NoteOf(plan, 0, 0), 1.0);
            Kick(out, t0, 0.6);
            break;
        }
        // Arpeggio: sixteenths over the chord, two octaves up, ping-ponging across the field;
        // the second half of each melody section turns the pattern over.
        const int upDown[8] = {0, 2, 4, 7, 9, 7, 4, 2};
        const int broken[8] = {0, 4, 2, 7, 4, 9, 7, 4};
        const int* arpTones = ((b - melodyFrom) / 8) % 2 == 1 ? broken : upDown;
        for (int s = 0; s < 16; ++s) {
            Voice arp = plan.arp;
            arp.pan = s % 2 == 0 ? -plan.arp.pan : plan.arp.pan;
            const int note = NoteOf(plan, degree + arpTones[s % 8], 3);
            PlayNote(out, arp, t0 + s * beat / 4, beat / 4 * 0.8, note, s % 4 == 0 ? 1.0 : 0.7);
            // Its echo three sixteenths later on the other side.
            arp.pan = -arp.pan;
            PlayNote(out, arp, t0 + (s + 3) * beat / 4, beat / 4 * 0.8, note, 0.35);
        }
        if (b >= grooveFrom) {  // bass: eighths with an octave jump; offbeat pushes in the finale
            for (int e = 0; e < 8; ++e) {
                const bool push = b >= finaleFrom && e % 4 == 3;
                PlayNote(out, plan.bass, t0 + e * beat / 2, beat / 2 * 0.7,
                         NoteOf(plan, push ? degree + 4 : degree, e % 4 == 3 ? 1 : 0),
                         e % 2 == 0 ? 1.0 : 0.8);
            }
        }
        if (drums) {
            for (int q = 0; q < 4; ++q) {
                if (q % 2 == 0 || (number == 3 && q == 3)) Kick(out, t0 + q * beat, 0.45);
                if (q % 2 == 1) Snare(out, t0 + q * beat, 0.32, hitSeed++);
                for (int e = 0; e < 2; ++e) {
                    HiHat(out, t0 + q * beat + e * beat / 2, e == 1 ? 0.3 : 0.2,
                          e == 1 && q == 3 ? 0.15 : 0.05, hitSeed++);
                }
            }
            if (phraseEnd) {  // a fill into the next phrase: snare sixteenths on the last beat
                for (int s = 1; s < 4; ++s) {
                    Snare(out, t0 + 3 * beat + s * beat / 4, 0.16 + 0.05 * s, hitSeed++);
                }
            }
        } else {  // the intro's and the breakdown's hats
            for (int e = 0; e < 8; ++e) HiHat(out, t0 + e * beat / 2, 0.1, 0.04, hitSeed++);
        }
        if (melody) {
            const int inSection = b - melodyFrom;
            const std::vector<int>& motif = PhraseFor(phrases, inSection);
            const int octave = b >= finaleFrom ? 4 : 3;
            for (int e = 0; e < 8; ++e) {
                const int step = motif[(b % 2) * 8 + e];
                if (step == kRest) continue;
                const bool held = e + 1 < 8 && motif[(b % 2) * 8 + e + 1] == kRest;
                PlayNote(out, plan.lead, t0 + e * beat / 2, beat / 2 * (held ? 1.8 : 0.85),
                         NoteOf(plan, degree + step, octave), e % 2 == 0 ? 1.0 : 0.85);
            }
        }
    }
    return out;
}
