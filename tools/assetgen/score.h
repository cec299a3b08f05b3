#pragma once
// A track's score in a compact text notation, so that the music reads as music in the source.
//
// A score names its instruments (General MIDI programs, each on a channel of its own; the drum
// kit on channel 10), its key and tempo, its sections, and a form that strings the sections
// together. A section has one or two chords a bar and the lines its instruments play over them.
//
// Notes are written one character per step; the steps of a bar are what stands between two
// '|' (spaces are for the reader), so a bar of 8 is in eighths, 16 in sixteenths, 4 in
// quarters. '-' holds the note before, '.' rests.
//   Melody lines: '1'..'9' then 'a'..'e' are scale degrees counted from the tonic ('8' is the
//     tonic an octave up), '0' the degree below the tonic. One bar of notes per bar of the
//     section. A '-' at the start of a bar ties the last note over the bar line. '>' before a
//     note accents it, '/' scoops up into it from a tone below, '^' slides into it from the
//     note before.
//   Pattern lines: a figure played over each bar's chord, repeated (a line of several bars
//     cycles): '1' the chord's root, '3' its third, '5' its fifth, '7' its seventh, '8' the
//     octave, 'a' the tenth, 'c' the twelfth, '0' the step below the root, 'n' the scale
//     step that leads into the next chord's bass.
//   Chord lines: 'x' strikes the bar's chord in the line's voicing, '-' holds it, '.' rests.
//   Drum lines: 'x' a hit, 'X' an accent, 'g' a ghost note, '.' nothing.

#include <array>
#include <vector>

enum class LineKind { Melody, Pattern, Chord, Drums };

// General MIDI drum notes, for a drum line's `drum`.
inline constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49,
                     kRide = 51;
inline constexpr int kLowTom = 45, kMidTom = 47, kHighTom = 50, kFloorTom = 41, kMaracas = 70,
                     kClap = 39;

struct Line {
    const char* instrument;  // the name of one of the score's instruments
    LineKind kind;
    const char* notes;
    int octave = 0;               // octaves above the score's bass register
    int velocity = 90;            // 1..127 for a plain note; accents and ghosts are set from it
    int shift = 0;                // scale steps every note moves by (-2: a third below)
    int drum = 0;                 // for a drum line: the General MIDI drum note
    const char* voicing = "135";  // for a chord line: its tones, as in a pattern
    // A bass line (a pattern): the chord's root kept no higher than the score's bass ceiling
    // over the tonic (roots above drop an octave, so that the line stays in the bass), and a
    // slash chord's bass note for its '1'.
    bool bass = false;
    // A held chord line (pads, choirs, strings): each chord voiced as close to the one before as
    // its tones allow, and a tone that two chords share held over instead of struck again.
    bool held = false;
};

struct Section {
    char name;
    // One chord a bar: a scale degree '1'..'7' from the tonic, then 'M' for a major third or
    // 'm' for a minor one where the scale would give the other (the raised dominant), then
    // '/3', '/5' or '/7' for a chord over its third, fifth or seventh. Two chords in brackets
    // share a bar, half each: "(45M)".
    const char* chords;
    // The band's expression (0..127) at the section's start and at its end: swells and fades.
    int expressionFrom = 120, expressionTo = 120;
    std::vector<Line> lines;
    // A section in another key: semitones its tonic lies from the score's, and its scale
    // (none: the score's).
    int tonicShift = 0;
    const std::array<int, 7>* scale = nullptr;
    // A section in another tempo (0: the score's), and the second of the track it starts at
    // (0: straight after the section before; later leaves the last chord before it ringing).
    double bpm = 0;
    double startsAt = 0;
};

struct Instrument {
    const char* name;
    int program;  // General MIDI program 0..127; on the drum channel, the kit
    int volume = 100;
    int pan = 64;  // 0 left, 64 centre, 127 right
    int reverb = 40;
    int chorus = 0;
    bool drums = false;
};

struct Score {
    const char* title;         // for messages: "bgm01"
    int tonic;                 // MIDI note of the tonic in the bass register
    std::array<int, 7> scale;  // semitones above the tonic
    double bpm;
    std::vector<Instrument> instruments;
    std::vector<Section> sections;
    const char* form;  // section names in the order played
    double seconds;    // the file's length: the music, then the last chord left ringing
    // Which sections carry the main melody, for measuring how alike its bars are.
    const char* melodySections;
    // Played by a band rather than a grid: small timing offsets, velocities that follow the
    // phrase and the line's contour, chords spread a little. Off, every note falls on its step.
    bool human = false;
    // How late the off-beat sixteenths fall, as a share of a sixteenth (0 straight, 0.33 a
    // triplet swing).
    double swing = 0.0;
    // The rest of the track's groove, in seconds: how far the backbeat (snare) sits behind the
    // beat, how far the off-beat eighths are pushed ahead of it, and how far the band as a
    // whole drifts from the grid (the same drift for every line on a step, so that lines that
    // double each other stay together).
    double snareBehind = 0.0;
    double offbeatsAhead = 0.0;
    double drift = 0.006;
    // How far over the tonic, in semitones, a bass line's roots may climb before they drop an
    // octave.
    int bassCeiling = 7;
};

// Track 1 (opening), 2 (middle) or 3 (final approach).
const Score& ScoreOf(int track);
