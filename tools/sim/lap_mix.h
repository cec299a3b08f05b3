#pragma once
// The sound a player hears over a run, mixed offline: each step lasts 33 ms, and every sound the
// step plays starts there, cutting that name's previous play as the sound library does (one
// name never sounds twice at once; different names overlap). For measuring loudness, peaks and
// clashes of the music and effects on the game's real schedule, and for the sound of a video.

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <vector>

struct PlayedSound {
    long step;
    std::string name;
};

// The mix made as the run goes: plays come in step order, and the sound is mixed up to the
// start of a step once that step's plays are known. Mixed in one piece or in many, the samples
// are the same.
class LapMixer {
  public:
    static constexpr int kRate = 44100;

    // Decodes the six sounds from sound/ in the current directory; false with the reason.
    bool Open(std::string& error);
    // A play of `name` from the start of `step`; it cuts that name's play before it.
    void Play(long step, const std::string& name);
    // Appends the interleaved stereo samples from where the last call ended to the start of
    // `step`.
    void MixUntil(long step, std::vector<float>& out);
    // The first sample frame of a step.
    static std::size_t FrameOfStep(long step);

  private:
    static constexpr std::size_t kNotCut = std::numeric_limits<std::size_t>::max();
    struct Voice {
        std::size_t start;
        std::size_t cut;  // where the next play of the name starts, or kNotCut
    };
    std::map<std::string, std::vector<float>> sounds_;
    std::map<std::string, std::vector<Voice>> voices_;  // by name, then in order
    std::size_t mixed_ = 0;                             // sample frames mixed so far
};

// Decodes the six sounds from sound/ in the current directory, mixes the plays and writes a
// 44.1 kHz stereo 32-bit float WAV (so that overs above full scale stay measurable). False
// with the reason on failure.
bool WriteLapMix(const std::string& path, long steps, const std::vector<PlayedSound>& plays,
                 std::string& error);

// Writes every play as a "STEP NAME" line. False with the reason on failure.
bool WriteCues(const std::string& path, const std::vector<PlayedSound>& plays, std::string& error);
