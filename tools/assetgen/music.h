#pragma once
// The three music tracks, rendered from their scores by a small sequencer.

#include <vector>

#include "assetgen/audio.h"

// Track 1 (opening), 2 (middle) or 3 (final approach).
Stereo ComposeTrack(int number);

// How a track lies in time, for measuring it: the length of a bar and the bars (from 0) that
// carry the melody.
struct TrackLayout {
    double barSeconds = 0;
    std::vector<int> melodyBars;
};
TrackLayout LayoutOf(int number);
