#pragma once
// The three music tracks: their scores turned into timed MIDI events, played through a
// SoundFont synthesiser.

#include <vector>

#include "assetgen/audio.h"
#include "assetgen/midi_event.h"

class SoundFontSynth;

struct Score;

// The events of a score, in time order (throws std::invalid_argument naming the track, the
// section and the line for a fault in a score).
std::vector<MidiEvent> SequenceScore(const Score& score);
// The same for track 1, 2 or 3.
std::vector<MidiEvent> SequenceTrack(int number);

// The MIDI channel a score gives the named instrument (the drum kit's is 9).
int ChannelOf(const Score& score, const char* instrument);

// Track 1 (opening), 2 (middle) or 3 (final approach), rendered whole.
Stereo ComposeTrack(int number, SoundFontSynth& synth);

// How a track lies in time, for measuring it: the length of a bar and the bars (from 0) that
// carry the main melody.
struct TrackLayout {
    double barSeconds = 0;
    std::vector<int> melodyBars;
};
TrackLayout LayoutOf(int number);
