/*
 * Reads the command line into SimOptions. Switches are matched first; each other option is looked
 * up in a table that names the setter for its value. Once every argument is consumed,
 * CheckTogether refuses combinations that cannot run. FrameSet parses the step lists and answers
 * both membership and the first listed step past the run. Any failure leaves a message in error
 * and stops parsing at once.
 */
#include "sim/sim_options.h"

#include <cerrno>
#include <cstdlib>
#include <utility>
#include "base/number_text.h"
#include "gfx/drawing_limits.h"

bool FrameSet::Contains(long frame) const {
    if (all_) return true;
    for (const Range& range : ranges_) {
        // A step belongs to a range when it lies between first and last and is a whole number of
        // strides past first; for 10-20/5 that is 10, 15 and 20.
        if (frame >= range.first && frame <= range.last &&
            (frame - range.first) % range.stride == 0)
            return true;
    }
    return false;
}

// Only each range's first step is compared, in list order, so the answer is the first listed range
// that starts at or past frames. -1 means none, and "all" always gives -1.
long FrameSet::FirstStepBeyond(long frames) const {
    if (all_) return -1;
    for (const Range& range : ranges_) {
        if (range.first >= frames) return range.first;
    }
    return -1;
}

bool FrameSet::Parse(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "empty frame list";
        return false;
    }
    // Each pass takes the text up to the next comma, or the whole rest when there is none, so
    // "3,10-20/5" yields the items "3" and "10-20/5".
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // A lone step is stored as a range of one with stride 1.
        Range range{0, 0, 1};
        const std::size_t dash = item.find('-');
        const std::size_t slash = item.find('/');
        bool ok = true;
        if (item == "all") {
            all_ = true;
        } else if (dash == std::string_view::npos) {
            // A single step may not carry a stride.
            ok = slash == std::string_view::npos && ParseCount(item, range.first);
            range.last = range.first;
        } else {
            // The end step lies between the dash and the slash, or runs to the item's end when
            // there is no slash; in 10-20/5 it is 20.
            const std::string_view last =
                item.substr(dash + 1, slash == std::string_view::npos ? std::string_view::npos
                                                                      : slash - dash - 1);
            // A reversed range such as 20-10 is refused.
            ok = ParseCount(item.substr(0, dash), range.first) && ParseCount(last, range.last) &&
                 range.first <= range.last;
            if (ok && slash != std::string_view::npos) {
                // A zero stride is refused because Contains takes the remainder by it.
                ok = ParseCount(item.substr(slash + 1), range.stride) && range.stride > 0;
            }
        }
        if (!ok) {
            error = "bad frame list item '" + std::string(item) + "'";
            return false;
        }
        // "all" sets the flag but adds no range; later items are still parsed and kept.
        if (item != "all") ranges_.push_back(range);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

namespace {

// The options that stand alone; false for any other.
bool SetSwitch(std::string_view option, SimOptions& options) {
    if (option == "--bench") {
        options.bench = true;
    } else if (option == "--soak") {
        options.soak = true;
    } else {
        return false;
    }
    return true;
}

// The numbers: a density, a band count, a step count, a first step.
bool SetNumber(std::string_view option, std::string_view text, SimOptions& options,
               std::string& error) {
    if (option == "--density") {
        float density = 0;
        if (!ParseDecimal(text, density) || density < kMinDensity || density > kMaxDensity) {
            error = "bad density '" + std::string(text) + "' (1 to 4, such as 2 or 1.5)";
            return false;
        }
        options.density = density;
    } else if (option == "--bands") {
        long bands = 0;
        if (!ParseCount(text, bands) || bands < kMinBands || bands > kMaxBands) {
            error = "bad band count '" + std::string(text) + "' (1 to 8)";
            return false;
        }
        options.bands = static_cast<int>(bands);
    } else if (option == "--frames") {
        // The count is written straight into options.frames; ParseCount alone decides what it
        // accepts.
        if (!ParseCount(text, options.frames)) {
            error = "bad frame count '" + std::string(text) + "'";
            return false;
        }
    } else if (!ParseCount(text, options.videoFrom)) {  // --from
        error = "bad step '" + std::string(text) + "' for --from";
        return false;
    }
    return true;
}

// The choices among names: the rules, the audio bus, the video's format and quality.
bool SetChoice(std::string_view option, std::string_view text, SimOptions& options,
               std::string& error) {
    if (option == "--rules") {
        if (!RulesNamed(text, options.rules)) {
            error = "unknown rule set '" + std::string(text) + "' (lockon or shothit)";
            return false;
        }
    } else if (option == "--audio-bus") {
        if (text != "all" && text != "music" && text != "effects") {
            error = "unknown audio bus '" + std::string(text) + "' (all, music or effects)";
            return false;
        }
        // The bus name is stored as given; main compares it with "all" and "music" to pick the
        // plays.
        options.audioBus = std::string(text);
    } else if (option == "--video") {
        VideoFormat format;
        // Only the file name's ending is checked here, to tell the format; the format is dropped
        // and the path kept, and the writer opens the file before the run.
        if (!VideoFormatFor(std::string(text), format)) {
            error = "cannot tell the video format of '" + std::string(text) +
                    "' (name it .mp4, .webm or .mkv)";
            return false;
        }
        options.videoPath = std::string(text);
    } else if (!ParseVideoQuality(std::string(text), options.videoQuality)) {  // --quality
        error = "unknown quality '" + std::string(text) + "' (draft, good or best)";
        return false;
    }
    return true;
}

// The frame lists: the steps to dump and the steps to save as pictures.
bool SetSteps(std::string_view option, std::string_view text, SimOptions& options,
              std::string& error) {
    // Any option other than --dump fills the PNG list.
    return (option == "--dump" ? options.dump : options.png).Parse(text, error);
}

// The files: the key script, the sound, the cue list and the pictures' folder.
bool SetPath(std::string_view option, std::string_view text, SimOptions& options, std::string&) {
    // Storing a path cannot fail, so the error is never set; any name other than the first three
    // is treated as --out.
    std::string* const path = option == "--keys"    ? &options.keysPath
                              : option == "--audio" ? &options.audioPath
                              : option == "--cues"  ? &options.cuesPath
                                                    : &options.outDir;  // --out
    *path = std::string(text);
    return true;
}

// Every option that takes a value, with the setter that reads it.
struct ValueOption {
    std::string_view name;
    bool (*set)(std::string_view option, std::string_view text, SimOptions& options,
                std::string& error);
};
// Each setter treats its last name as the fallthrough case, so a new name added here must also get
// its own comparison in its setter, or it is read as that last option.
constexpr ValueOption kValueOptions[] = {
    {"--density", SetNumber}, {"--bands", SetNumber},   {"--frames", SetNumber},
    {"--from", SetNumber},    {"--rules", SetChoice},   {"--audio-bus", SetChoice},
    {"--video", SetChoice},   {"--quality", SetChoice}, {"--dump", SetSteps},
    {"--png", SetSteps},      {"--keys", SetPath},      {"--audio", SetPath},
    {"--cues", SetPath},      {"--out", SetPath},
};

// The options that only make sense together, and the outputs that name steps the run reaches.
bool CheckTogether(const SimOptions& options, std::string& error) {
    if (!options.png.Empty() && options.outDir.empty()) {
        error = "--png needs --out DIR";
        return false;
    }
    if (options.videoFrom >= 0 && options.videoPath.empty()) {
        error = "--from is for --video";
        return false;
    }
    // The first video step must be one the run reaches: --frames 100 runs steps 0 to 99, so --from
    // 100 is refused.
    if (options.videoFrom >= options.frames && !options.videoPath.empty()) {
        error = "--from " + std::to_string(options.videoFrom) + ", but --frames " +
                std::to_string(options.frames) + " runs steps 0 to " +
                std::to_string(options.frames - 1);
        return false;
    }
    // A run of zero steps would give the video no frame to encode.
    if (!options.videoPath.empty() && options.frames == 0) {
        error = "--video needs at least one step (--frames)";
        return false;
    }
    // Both step lists are checked the same way, and the message names the option that asked for
    // the unreachable step.
    const std::pair<const char*, const FrameSet*> outputs[] = {{"--dump", &options.dump},
                                                               {"--png", &options.png}};
    for (const auto& [name, set] : outputs) {
        if (const long step = set->FirstStepBeyond(options.frames); step >= 0) {
            // With --frames 0 the message says that no step runs, rather than printing a range
            // from 0 to -1.
            const std::string runs = options.frames == 0
                                         ? "runs no step"
                                         : "runs steps 0 to " + std::to_string(options.frames - 1);
            error = std::string(name) + " names step " + std::to_string(step) + ", but --frames " +
                    std::to_string(options.frames) + " " + runs;
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseSimOptions(int argc, const char* const* argv, SimOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Switches take no value, so they are tried before the table.
        if (SetSwitch(option, options)) continue;
        const ValueOption* known = nullptr;
        for (const ValueOption& candidate : kValueOptions) {
            if (option == candidate.name) known = &candidate;
        }
        if (known == nullptr) {
            error = "unknown option '" + std::string(option) + "'";
            return false;
        }
        // A value option given as the last argument has nothing to read.
        if (i + 1 >= argc) {
            error = "option " + std::string(option) + " needs a value";
            return false;
        }
        // Advancing i consumes the value, so it is never read as an option, even when it begins
        // with --.
        if (!known->set(option, argv[++i], options, error)) return false;
    }
    // Combinations are checked only after every argument is read, so options may come in any
    // order.
    return CheckTogether(options, error);
}
