// gryvel-assets: draws the game's pictures and renders its sounds, deterministically.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "assetgen/art_renders.h"
#include "assetgen/asset_files.h"
#include "assetgen/assets.h"
#include "assetgen/music.h"
#include "assetgen/score.h"
#include "assetgen/soundfont.h"
#include "base/terminal_text.h"
#include "gfx/load_images.h"

namespace {

// Printed as is by --help; the exit codes it lists are the ones main returns: 0 on success, 1 from
// a failed write or a caught exception, 2 from UsageError.
constexpr const char* kUsage =
    "Usage: gryvel-assets OUTPUT_FOLDER\n"
    "       gryvel-assets --sounds OUTPUT_FOLDER\n"
    "       gryvel-assets --music-plan | --mix-report | --help | --version\n"
    "Draws the game's pictures and renders its music and sounds, the same bytes on every run:\n"
    "OUTPUT_FOLDER/images, sound and icons; the 3D scenes and POV-Ray's renders go to\n"
    "OUTPUT_FOLDER/povray. Needs POV-Ray and Debian's General MIDI SoundFont.\n"
    "\n"
    "  --sounds       render only the music and sounds, to OUTPUT_FOLDER/sound\n"
    "  --music-plan   print each track's bar length and melody bars\n"
    "  --mix-report   print each track's loudness, and each of its instruments' alone\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "A folder whose name starts with - is given after --.\n"
    "Exit codes: 0 done, 1 an error, 2 a bad command line.\n";

// Every command-line mistake ends here, so they all exit with 2, and the message goes to stderr.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "gryvel-assets: %s (see gryvel-assets --help)\n", message.c_str());
    return 2;
}

// A folder that already exists counts as made. Any other failure, such as a missing parent,
// returns false, which is why callers make the root before its subfolders.
bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// For balancing a mix: each track's loudness, then each of its instruments' alone.
void PrintMixReport() {
    // One synthesiser renders every mix in the report, the full mix and each solo alike.
    SoundFontSynth synth;
    for (int track = 1; track <= 3; ++track) {
        const Score& score = ScoreOf(track);
        const std::vector<MidiEvent> events = SequenceTrack(track);
        std::printf("%s: all %.1f LUFS\n", score.title,
                    IntegratedLoudness(synth.Render(events, score.seconds)));
        for (const Instrument& instrument : score.instruments) {
            const int channel = ChannelOf(score, instrument.name);
            // The solo keeps every event that is not a note, on all channels (programs, controls,
            // expression, bends), but only this channel's notes. The instrument is then measured
            // alone, with the settings it has in the full mix.
            std::vector<MidiEvent> solo;
            for (const MidiEvent& event : events) {
                const bool note = event.kind == MidiKind::NoteOn || event.kind == MidiKind::NoteOff;
                if (!note || event.channel == channel) solo.push_back(event);
            }
            std::printf("  %-10s %.1f LUFS\n", instrument.name,
                        IntegratedLoudness(synth.Render(solo, score.seconds)));
        }
    }
}

// One line a track: "bgm01 BAR_SECONDS FIRST_MELODY_BAR ...".
void PrintMusicPlan() {
    // Bar lengths print with nine decimals, enough to place later bars exactly.
    for (int track = 1; track <= 3; ++track) {
        const TrackLayout layout = LayoutOf(track);
        std::printf("bgm0%d %.9f", track, layout.barSeconds);
        for (int bar : layout.melodyBars) std::printf(" %d", bar);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Only the sound, for working on the music: a few seconds rather than the whole build.
    if (argc == 3 && std::strcmp(argv[1], "--sounds") == 0) {
        EndCleanlyOnSignals();
        const std::string root = argv[2];
        try {
            if (!MakeFolder(root) || !MakeFolder(root + "/sound")) {
                std::fprintf(stderr, "gryvel-assets: cannot make the folders under %s\n",
                             root.c_str());
                return 1;
            }
            return WriteSounds(root) ? 0 : 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "gryvel-assets: %s\n", error.what());
            return 1;
        }
    }
    // One output folder (after -- when its name starts with -), or one option.
    const std::string arg = argc == 2 ? argv[1] : argc == 3 ? argv[2] : "";
    // For example, "out" and "-- -out" name folders; "--help" does not, and passes on to the
    // option checks; "a b" fails because argv[1] is not "--".
    const bool folderGiven = (argc == 2 && !arg.empty() && arg[0] != '-') ||
                             (argc == 3 && std::strcmp(argv[1], "--") == 0 && !arg.empty());
    if (!folderGiven && argc != 2) return UsageError("give one output folder, or one option");
    if (!folderGiven && arg == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!folderGiven && arg == "--version") {
        std::printf("gryvel-assets %s\n", GRYVEL_VERSION);
        return 0;
    }
    if (!folderGiven && arg != "--music-plan" && arg != "--mix-report") {
        return UsageError("unknown option '" + TerminalSafe(arg, 60) + "'");
    }
    EndCleanlyOnSignals();
    try {
        // The !folderGiven test matters: a folder literally named --music-plan, given after --, is
        // built into rather than read as this option.
        if (arg == "--music-plan" && !folderGiven) {
            PrintMusicPlan();
            return 0;
        }
        if (arg == "--mix-report" && !folderGiven) {
            PrintMixReport();
            return 0;
        }
        const std::string& root = arg;
        if (!MakeFolder(root) || !MakeFolder(root + "/images") || !MakeFolder(root + "/sound")) {
            std::fprintf(stderr, "gryvel-assets: cannot make the folders under %s\n", root.c_str());
            return 1;
        }
        RenderedArt art;
        // The POV-Ray renders come first, because both sprite sheets and both backgrounds are
        // drawn from art.
        RenderArt(root + "/povray", art);
        bool ok = true;
        // Scale 1 writes the plain sheet and background, scale 2 the dense ones. ok stays on the
        // right of &&, so every write is still tried after an earlier one fails.
        for (int scale : {1, 2}) {
            const bool dense = scale == 2;
            ok = WriteSpriteSheet(
                     art, root + "/" + (dense ? kDenseSpriteSheetPath : kSpriteSheetPath), scale) &&
                 ok;
            ok = WriteBackground(art, root + "/" + (dense ? kDenseBackgroundPath : kBackgroundPath),
                                 scale) &&
                 ok;
        }
        ok = WriteSounds(root) && ok;
        // Here ok comes first on purpose: the icons are made only if everything before succeeded,
        // because WriteIcons reads back the dense sprite sheet written above.
        ok = ok && MakeFolder(root + "/icons") &&
             WriteIcons(root + "/" + kDenseSpriteSheetPath, root + "/icons");
        return ok ? 0 : 1;
    } catch (const std::exception& error) {  // a fault in a score, no SoundFont, no POV-Ray
        std::fprintf(stderr, "gryvel-assets: %s\n", error.what());
        return 1;
    }
}
