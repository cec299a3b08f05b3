#pragma once
// The headless runner's command line.

#include <string>
#include <string_view>
#include <vector>

#include "game/lap.h"
#include "game/rule_set.h"
#include "sim/video_writer.h"

// A set of steps: `all`, or a list of F, A-B and A-B/S items.
class FrameSet {
  public:
    bool Contains(long frame) const;
    bool Empty() const { return !all_ && ranges_.empty(); }
    // Parses a comma list; false with a message naming the bad item.
    bool Parse(std::string_view text, std::string& error);
    // The first item that names no step below `frames`, or -1 when every item names one.
    long FirstStepBeyond(long frames) const;

  private:
    struct Range {
        long first, last, stride;
    };
    bool all_ = false;
    std::vector<Range> ranges_;
};

struct SimOptions {
    RuleSet rules = RuleSet::LockOn;
    long frames = kLapSteps;
    std::string keysPath;
    FrameSet dump;
    FrameSet png;
    std::string outDir;
    std::string audioPath;         // the mixed sound of the run, as a WAV file
    std::string audioBus = "all";  // all, music (the tracks) or effects (the rest)
    std::string cuesPath;          // every sound the run plays, a "STEP NAME" line each
    bool bench = false;
    bool soak = false;      // render every step, report memory and open files after each lap
    float density = 1.0f;   // device pixels per game pixel in rendered frames (1 to 4, 1.5 too)
    int bands = 1;          // rendered frames drawn in this many bands side by side (1 to 8)
    std::string videoPath;  // the run as a video file: .mp4, .webm or .mkv
    long videoFrom = -1;    // the first step the video shows (-1: not given, the first)
    VideoQuality videoQuality = VideoQuality::Good;
};

// False with a one-line message for an unknown option, a missing or bad value, or a dumped or
// rendered step that the run never reaches.
bool ParseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error);
