#pragma once
// The sound a player hears over a run, mixed offline: each step lasts 33 ms, and every sound the
// step plays starts there, cutting that name's previous play as the sound library does (one
// name never sounds twice at once; different names overlap). For measuring loudness, peaks and
// clashes of the music and effects on the game's real schedule.

#include <string>
#include <vector>

struct PlayedSound {
    long step;
    std::string name;
};

// Decodes the six sounds from sound/ in the current directory, mixes the plays and writes a
// 44.1 kHz stereo 32-bit float WAV (so that overs above full scale stay measurable). False
// with the reason on failure.
bool WriteLapMix(const std::string& path, long steps, const std::vector<PlayedSound>& plays,
                 std::string& error);

// Writes every play as a "STEP NAME" line. False with the reason on failure.
bool WriteCues(const std::string& path, const std::vector<PlayedSound>& plays, std::string& error);
