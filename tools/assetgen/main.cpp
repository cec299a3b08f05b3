// gryvel-assets: draws the game's pictures and renders its sounds, deterministically.
// Usage: gryvel-assets OUTPUT_FOLDER (writes OUTPUT_FOLDER/images, sound and icons; the 3D
//                                    scenes and their renders go to OUTPUT_FOLDER/povray)
//        gryvel-assets --music-plan (prints each track's bar length and melody bars, for
//                                    scripts/measure-audio.sh)

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "assetgen/art_renders.h"
#include "assetgen/assets.h"
#include "assetgen/music.h"
#include "assetgen/score.h"
#include "assetgen/soundfont.h"

namespace {

bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// For balancing a mix: each track's loudness, then each of its instruments' alone.
void PrintMixReport() {
    SoundFontSynth synth;
    for (int track = 1; track <= 3; ++track) {
        const Score& score = ScoreOf(track);
        const std::vector<MidiEvent> events = SequenceTrack(track);
        std::printf("%s: all %.1f LUFS\n", score.title,
                    IntegratedLoudness(synth.Render(events, score.seconds)));
        for (const Instrument& instrument : score.instruments) {
            const int channel = ChannelOf(score, instrument.name);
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
    for (int track = 1; track <= 3; ++track) {
        const TrackLayout layout = LayoutOf(track);
        std::printf("bgm0%d %.9f", track, layout.barSeconds);
        for (int bar : layout.melodyBars) std::printf(" %d", bar);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gryvel-assets OUTPUT_FOLDER | --music-plan\n");
        return 2;
    }
    try {
        if (std::strcmp(argv[1], "--music-plan") == 0) {
            PrintMusicPlan();
            return 0;
        }
        if (std::strcmp(argv[1], "--mix-report") == 0) {
            PrintMixReport();
            return 0;
        }
        const std::string root = argv[1];
        if (!MakeFolder(root) || !MakeFolder(root + "/images") || !MakeFolder(root + "/sound")) {
            std::fprintf(stderr, "gryvel-assets: cannot make the folders under %s\n", root.c_str());
            return 1;
        }
        RenderedArt art;
        RenderArt(root + "/povray", art);
        bool ok = true;
        for (int scale : {1, 2}) {
            const std::string suffix = scale == 1 ? ".png" : "@2x.png";
            ok = WriteSpriteSheet(art, root + "/images/jiki1" + suffix, scale) && ok;
            ok = WriteBackground(art, root + "/images/back01" + suffix, scale) && ok;
        }
        ok = WriteSounds(root + "/sound") && ok;
        ok = ok && MakeFolder(root + "/icons") &&
             WriteIcons(root + "/images/jiki1@2x.png", root + "/icons");
        return ok ? 0 : 1;
    } catch (const std::exception& error) {  // a fault in a score, no SoundFont, no POV-Ray
        std::fprintf(stderr, "gryvel-assets: %s\n", error.what());
        return 1;
    }
}
