#pragma once
// A track's score in a compact text notation, so that the music reads as music in the source.

#include <array>

#include "assetgen/synth.h"

// One bar of drums, sixteen steps to a line: 'x' a hit, 'X' an accent, 'o' an open hat, '.'
// nothing.
struct DrumBar {
    const char* kick;
    const char* snare;
    const char* hat;
};

// Melody lines give one character per eighth note, eight to a bar, bars split by '|' (spaces
// are ignored): '1'..'9' then 'a'..'c' are scale degrees counted from the melody's tonic ('8' is
// the tonic an octave up), '0' is the seventh below it, '-' holds the note before, '.' rests.
//
// The form is a string of blocks, played in order:
//   'i'       intro, two bars: pads, quiet hats and the arpeggio
//   'g'       groove, four bars: drums, bass and arpeggio over the first chord row
//   'd'       drum break, two bars: drums and bass alone
//   '1'..'4'  the melody rows (A, its answer, B, the return), four bars each
//   '5'..'8'  the same rows again, with a harmony a third below and the lift drums
//   'k', 'h'  breakdown over the third chord row, four or two bars: no drums, the bass held
//   'c'       cadence, two bars: its own chords and melody, the last chord left ringing
// Tracks 1 and 2 fill the 82.5 s between their cue and the next one, ring included; track 3
// has ended before the lap starts again, 59.4 s after its cue.
struct Score {
    int tonic;                 // MIDI note of the key's tonic, bass register
    std::array<int, 7> scale;  // semitones above the tonic
    double bpm;
    int melodyOctave;  // octaves from the tonic up to the melody's '1'
    const char* form;
    const char* chords;  // sixteen chords, one per bar of the melody rows: scale degrees '1'..'7'
    const char* melody;  // sixteen bars: the rows A, answer, B, return
    const char* cadenceChords;  // two chords
    const char* cadence;        // two bars of melody
    // Bass, one bar per eighth: '1'..'9' the scale step above the chord's root less one ('1'
    // the root, '5' the fifth, '8' the octave), '-' holds, '.' rests. The lift plays in the
    // second round of melody rows.
    const char* bass;
    const char* bassLift;
    // Arpeggios, eight sixteenths repeated: '0'..'9' scale steps above the chord's root. The
    // second plays under rows B and the return, and in breakdowns.
    std::array<const char*, 2> arpeggio;
    DrumBar groove, lift;
    Voice lead, bassVoice, pad, arpVoice;
};

// Track 1 (opening), 2 (middle) or 3 (final approach).
const Score& ScoreOf(int track);
