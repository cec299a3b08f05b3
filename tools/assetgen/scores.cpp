// The three tracks' scores. Each has its own key, tempo, themes, drums and bass; the melody rows
// run A, an answer that comes home to the tonic, a contrasting B, and a return a third higher.

#include "assetgen/score.h"

namespace {

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// Voices shared by the tracks and then coloured per track.
constexpr Voice kLead{Wave::Square, 0.01, 0.15, 0.6,  0.12,  4500,
                      0.35,         3000, 0.08, 0.25, 0.16f, -0.1f};
constexpr Voice kBass{Wave::Saw, 0.005, 0.12, 0.5, 0.05, 420, 0.5, 1100, 0.0, 0.0, 0.16f, 0.0f};
constexpr Voice kPad{Wave::SoftSaw, 0.3, 0.6, 0.7, 0.8, 1400, 0.1, 500, 0.12, 0.0, 0.06f, 0.0f};
constexpr Voice kArp{Wave::Saw, 0.002, 0.08, 0.2, 0.05, 2800, 0.5, 3000, 0.0, 0.0, 0.06f, 0.75f};

// Opening: A minor at 138, hopeful and steady; a rising theme that asks on the seventh chord and
// answers on the tonic.
Score Opening() {
    Score s{};
    s.tonic = 45;
    s.scale = kMinor;
    s.bpm = 138;
    s.melodyOctave = 2;
    s.form = "ig1234kd5678c";
    s.chords = "1637 1641 4536 1645";
    s.melody =
        "5--35-8-|7-6-----|5--35-9-|9-8-7---|"  // A: Am F C G
        "5--35-8-|7-6-8-a-|b--a9-8-|8-----5-|"  // answer: Am F Dm Am
        "6-6-6-54|5---7-9-|8-8-8-76|a---8-6-|"  // B: Dm Em C F
        "8--a8-c-|b-a-----|b--ab-c-|c-b-9---";  // return: Am F Dm Em
    s.cadenceChords = "51";
    s.cadence = "9-7-5-7-|8-------";
    s.bass = "1-81-8-5";
    s.bassLift = "18181815";
    s.arpeggio = {"02479742", "04274974"};
    s.groove = {"x.......x.x.....", "....x.......x...", "x.X.x.X.x.X.x.X."};
    s.lift = {"x.....x...x.....", "....x.......x..x", "xxXxxxXxxxXxxxXx"};
    s.lead = kLead;
    s.bassVoice = kBass;
    s.pad = kPad;
    s.arpVoice = kArp;
    return s;
}

// Middle: E phrygian at 150, tense; the theme leans on the flat second and the return falls
// through the flat-second chord back home.
Score Middle() {
    Score s{};
    s.tonic = 40;
    s.scale = kPhrygian;
    s.bpm = 150;
    s.melodyOctave = 2;
    s.form = "ig1234kgd5678c";
    s.chords = "1217 1261 4672 1672";
    s.melody =
        "8.8.9-8-|a-9-8-6-|8.8.9-a-|b---a-9-|"  // A: Em F Em Dm
        "8.8.9-8-|a-9-8-6-|5-6-8-a-|9-8-----|"  // answer: Em F C Em
        "b-b-c-b-|a---8---|b-a-9-7-|6-----9-|"  // B: Am C Dm F
        "c-c-b-a-|a-8-6-8-|b-9-7-9-|9-6-9---";  // return: Em C Dm F
    s.cadenceChords = "21";
    s.cadence = "9-a-9-7-|8-------";
    s.bass = "111211-8";
    s.bassLift = "1181-181";
    s.arpeggio = {"00700470", "07040704"};
    s.groove = {"x..x..x...x..x..", "....x.......x...", "x.o.x.o.x.o.x.o."};
    s.lift = {"x..x..x.x.x..x..", "....x..x....x...", "xxoxxxoxxxoxxxox"};
    s.lead = kLead;
    s.lead.wave = Wave::Saw;
    s.lead.cutoff = 3600;
    s.bassVoice = kBass;
    s.bassVoice.level = 0.11f;
    s.pad = kPad;
    s.arpVoice = kArp;
    s.arpVoice.wave = Wave::Square;
    s.arpVoice.cutoff = 3200;
    return s;
}

// Final approach: C harmonic minor at 164, driving and bright, four on the floor; the real
// dominant (G major) pulls every phrase home. It is shorter than the others: it is cued a minute
// before the lap starts again and has ended, on its tonic, before the next lap's music begins.
Score FinalApproach() {
    Score s{};
    s.tonic = 48;
    s.scale = kHarmonicMinor;
    s.bpm = 164;
    s.melodyOctave = 2;
    s.form = "i1234h5678c";
    s.chords = "1645 1651 6415 1645";
    s.melody =
        "8-5-8-a-|c-b-a---|b-a-8-6-|7---5---|"  // A: Cm Ab Fm G
        "8-5-8-a-|c-b-a---|9-7-5-7-|8-----5-|"  // answer: Cm Ab G Cm
        "6-6-8-6-|b---a-8-|a-a-c-a-|9---7---|"  // B: Ab Fm Cm G
        "c-a-8-a-|8-a-c-8-|b-c-b-a-|9-b-9-7-";  // return: Cm Ab Fm G
    s.cadenceChords = "51";
    s.cadence = "7-9-b-9-|8-------";
    s.bass = "18181818";
    s.bassLift = "15851585";
    s.arpeggio = {"02470247", "74207420"};
    s.groove = {"x...x...x...x...", "....x.......x...", "x.o.x.o.x.o.x.o."};
    s.lift = {"x...x...x...x.x.", "....x.......x.x.", "xXoXxXoXxXoXxXoX"};
    s.lead = kLead;
    s.lead.cutoff = 4200;
    s.bassVoice = kBass;
    s.pad = kPad;
    s.arpVoice = kArp;
    s.arpVoice.level = 0.07f;
    return s;
}

}  // namespace

const Score& ScoreOf(int track) {
    static const Score kScores[3] = {Opening(), Middle(), FinalApproach()};
    return kScores[(track >= 1 && track <= 3) ? track - 1 : 0];
}
