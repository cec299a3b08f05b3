// gryvel-sim: runs game steps without a window or audio device and prints the world as JSON
// lines, renders chosen steps to PNG, or times the steps.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/prepare_texts.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"
#include "game/input/keyboard.h"
#include "game/stage/reset.h"
#include "gfx/load_images.h"
#include "gfx/software_device.h"
#include "gfx/text_format.h"
#include "sim/sim_options.h"
#include "sim/step_reports.h"

namespace {

constexpr int kUsageError = 2;

constexpr const char* kSimHelp =
    "Usage: gryvel-sim [OPTION]...\n"
    "Runs game steps without a window or audio device, exactly as the game would.\n"
    "\n"
    "  --frames N          run N steps (default 14300, one lap)\n"
    "  --keys FILE         a key script: 'F down KEY' / 'F up KEY' lines, KEY one of\n"
    "                      left, right, up, down, space\n"
    "  --rules R           lockon (default) or shothit\n"
    "  --dump LIST         print the world after those steps as JSON lines\n"
    "  --png LIST          render those steps to PNG files in --out\n"
    "  --out DIR           where the PNG files go\n"
    "  --density D         device pixels per game pixel in rendered frames (1 to 4, e.g. 1.5)\n"
    "  --bands N           draw rendered frames in N bands side by side (1 to 8)\n"
    "  --audio FILE        write the mixed sound of the run as a WAV file\n"
    "  --audio-bus BUS     all (default), music or effects\n"
    "  --cues FILE         write every sound the run plays, a \"STEP NAME\" line each\n"
    "  --bench             time the steps, logic alone and rendered\n"
    "  --soak              render every step; report memory and open files each lap\n"
    "  --help              print this help and exit\n"
    "\n"
    "LIST is F, A-B, A-B/S (every S-th) or all, comma-separated. Run it from the folder\n"
    "that holds images/ and sound/. Exit codes: 0 done, 1 an error, 2 a bad command line.\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "gryvel-sim: %s\n", message.c_str());
    return kUsageError;
}

bool FlushOutput() {
    const bool flushed = std::fflush(stdout) == 0;
    return OutputStillGood() && flushed;
}

// A closed standard descriptor would be taken by the next file opened (a PNG would receive the
// dumps): keep each of the three open, on /dev/null. False when standard output was closed.
bool KeepStandardDescriptorsOpen() {
    bool outputOpen = true;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        if (fd == 1) outputOpen = false;
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) close(opened);
    }
    return outputOpen;
}

RuleSet RulesOf(const SimOptions& options) {
    return options.rules == RuleSetName::ShotHit ? RuleSet::ShotHit : RuleSet::LockOn;
}

// Draws steps in memory through the same surface the window uses.
struct Renderer {
    GameImages images;
    TextFormat textFormat;
    std::unique_ptr<SoftwareDevice> device;

    bool Open(float density, int bands, std::string& error) {
        std::string message;
        if (!LoadImages(images, [&message](const std::string& text) { message = text; })) {
            error = "cannot load images/ from the current directory (" + message + ")";
            return false;
        }
        if (!textFormat.Create()) {
            error = "cannot make the text format";
            return false;
        }
        PrepareEndingTexts(textFormat, density);
        device = std::make_unique<SoftwareDevice>(images, textFormat);
        device->SetBands(bands);
        return true;
    }
};

// Runs the steps through the game's own loop, with a key script for input and nothing to
// show the frames on; the reports watch. Steps are rendered when `renderEveryStep` or a PNG
// wants them. False after a failure (already reported).
bool Run(const SimOptions& options, const std::vector<KeyEvent>& keys, Renderer* renderer,
         bool renderEveryStep, const std::vector<StepObserver*>& reports) {
    ZeroAllTables();
    ClearKeyLatches();
    ResetWorld();
    ScriptInput input(keys);
    HeadlessPresenter presenter(options.density);
    StepLoop loop(RulesOf(options), input, nullptr,
                  renderer != nullptr ? renderer->device.get() : nullptr, presenter);
    for (StepObserver* report : reports) loop.Watch(*report);
    for (long step = 0; step < options.frames; ++step) {
        const bool render = renderer != nullptr && (renderEveryStep || options.png.Contains(step));
        if (loop.Step(render) == StepResult::Stopped) return false;
    }
    return true;
}

void PrintSummary(const char* title, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1,
                               static_cast<std::size_t>(q * (micros.size() - 1)))];
    };
    double sum = 0;
    for (double m : micros) sum += m;
    std::printf("%-28s mean %8.1f us  median %8.1f us  p99 %8.1f us  max %8.1f us\n", title,
                sum / micros.size(), at(0.5), at(0.99), micros.back());
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kSimHelp, stdout);
            return FlushOutput() ? 0 : 1;
        }
    }
    if (!ParseSimOptions(argc, argv, options, error)) return UsageError(error);
    if (!KeepStandardDescriptorsOpen() && (!options.dump.Empty() || options.bench)) {
        std::fprintf(stderr, "gryvel-sim: cannot write the output: standard output is closed\n");
        return 1;
    }

    std::vector<KeyEvent> keys;
    if (!options.keysPath.empty() && !ReadKeyScript(options.keysPath, keys, error)) {
        return UsageError(error);
    }

    std::unique_ptr<Renderer> renderer;
    if (!options.png.Empty() || options.bench || options.soak) {
        renderer = std::make_unique<Renderer>();
        if (!renderer->Open(options.density, options.bands, error)) {
            std::fprintf(stderr, "gryvel-sim: %s\n", error.c_str());
            return 1;
        }
    }

    if (!options.bench) {
        std::vector<StepObserver*> reports;
        SoakReport soak;
        if (options.soak) reports.push_back(&soak);
        PngFrames pngs(options.png, options.outDir);
        reports.push_back(&pngs);
        SoundLog sounds;
        if (!options.audioPath.empty() || !options.cuesPath.empty()) reports.push_back(&sounds);
        StateDumps dumps(options.dump, options.rules);
        reports.push_back(&dumps);
        if (!Run(options, keys, renderer.get(), options.soak, reports)) return 1;
        if (!options.cuesPath.empty() && !WriteCues(options.cuesPath, sounds.plays, error)) {
            std::fprintf(stderr, "gryvel-sim: %s\n", error.c_str());
            return 1;
        }
        std::vector<PlayedSound> onBus;
        for (const PlayedSound& play : sounds.plays) {
            const bool music = play.name.rfind("bgm", 0) == 0;
            if (options.audioBus == "all" || (options.audioBus == "music") == music) {
                onBus.push_back(play);
            }
        }
        if (!options.audioPath.empty() &&
            !WriteLapMix(options.audioPath, options.frames, onBus, error)) {
            std::fprintf(stderr, "gryvel-sim: %s\n", error.c_str());
            return 1;
        }
        return FlushOutput() ? 0 : 1;
    }

    StepTimes logic(true), rendered(true);
    SoakReport soak;
    std::vector<StepObserver*> logicReports{&logic}, renderedReports{&rendered};
    if (options.soak) {
        logicReports.push_back(&soak);
        renderedReports.push_back(&soak);
    }
    Run(options, keys, nullptr, false, logicReports);
    Run(options, keys, renderer.get(), true, renderedReports);
    std::printf("%ld steps\n", options.frames);
    PrintSummary("game logic alone:", logic.micros);
    PrintSummary("with software rendering:", rendered.micros);
    std::printf("most glow lines: step %ld, %d glow lines, %.1f us rendered\n",
                rendered.busiestStep, rendered.busiestGlowLines, rendered.busiestMicros);
    std::printf("slowest rendered step after the first: step %ld, %.1f us\n", rendered.slowestStep,
                rendered.slowestMicros);
    return FlushOutput() ? 0 : 1;
}
