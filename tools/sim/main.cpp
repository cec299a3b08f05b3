// gryvel-sim: runs game steps without a window or audio device and prints the world as JSON
// lines, renders chosen steps to PNG, or times the steps.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame/paint_cycle.h"
#include "frame/prepare_texts.h"
#include "game/frame_context.h"
#include "game/input/key_script.h"
#include "game/input/keyboard.h"
#include "game/lap.h"
#include "game/stage/reset.h"
#include "game/stage/stage_frame.h"
#include "gfx/counting_surface.h"
#include "gfx/load_images.h"
#include "gfx/png_image.h"
#include "gfx/software_device.h"
#include "gfx/text_format.h"
#include "sim/lap_mix.h"
#include "sim/sim_options.h"
#include "sim/state_dump.h"
#include "sound/recording_sound_player.h"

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

// Standard output is where the dumps and the timings go: a write that fails (a full disk, a
// closed descriptor, /dev/full) ends the run with the reason and exit code 1, never a quiet 0.
bool OutputStillGood() {
    if (!std::ferror(stdout)) return true;
    std::fprintf(stderr, "gryvel-sim: cannot write the output: %s\n", std::strerror(errno));
    return false;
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
    std::mutex frameLock;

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
        device->SetDensity(density);
        device->SetBands(bands);
        return true;
    }
    void Paint(const GameStep& step) {
        OnPaint(*device, frameLock, step, [] {});
    }
    bool SavePng(const std::string& path, std::string& why) const {
        const FrameBuffer& frame = device->Frame();
        std::vector<std::uint32_t> opaque(frame.pixels.size());
        for (std::size_t i = 0; i < opaque.size(); ++i) opaque[i] = frame.pixels[i] | 0xFF000000u;
        return WritePng(path, frame.width, frame.height, opaque.data(), &why);
    }
};

// What the process holds now: resident memory in MB and open file descriptors.
struct Holdings {
    double residentMb = 0;
    int openFiles = 0;
};

Holdings CurrentHoldings() {
    Holdings holdings;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        long size = 0, resident = 0;
        if (std::fscanf(statm, "%ld %ld", &size, &resident) == 2) {
            holdings.residentMb = resident * (sysconf(_SC_PAGESIZE) / 1024.0) / 1024.0;
        }
        std::fclose(statm);
    }
    if (DIR* fds = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(fds)) holdings.openFiles += entry->d_name[0] != '.';
        closedir(fds);
        --holdings.openFiles;  // the listing's own
    }
    return holdings;
}

// Runs the steps, printing and saving what the options ask for. Returns the step times in
// microseconds, or an empty list after a failure (already reported).
struct RunResult {
    bool ok = true;
    std::vector<double> stepMicros;
    long busiestStep = -1;  // the step with the most glow lines
    int busiestGlowLines = -1;
    double busiestMicros = 0;
    long slowestStep = -1;  // after the first, which also builds the device
    double slowestMicros = 0;
    std::vector<PlayedSound> plays;  // every sound played, with its step (for --audio)
};

RunResult Run(const SimOptions& options, const std::vector<KeyEvent>& keys, Renderer* renderer,
              bool renderEveryStep, bool print) {
    RunResult result;
    ZeroAllTables();
    ClearKeyLatches();
    ResetWorld();
    RecordingSoundPlayer sounds;
    CountingSurface counter;
    KeyScriptPlayer script(keys);
    for (long frame = 0; frame < options.frames; ++frame) {
        const StepInput input = script.InputFor(frame);
        sounds.Clear();
        counter.Reset();
        const bool draw = renderer != nullptr && (renderEveryStep || options.png.Contains(frame));
        const auto started = std::chrono::steady_clock::now();
        if (draw) {
            renderer->Paint([&](DrawingSurface& surface) {
                counter.SetInner(&surface);
                FrameContext context{counter, sounds, RulesOf(options), input};
                GameFrame(context);
                counter.SetInner(nullptr);
            });
        } else {
            FrameContext context{counter, sounds, RulesOf(options), input};
            GameFrame(context);
        }
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
                .count();
        if (options.bench) result.stepMicros.push_back(micros);  // a soak keeps nothing per step
        if (counter.Counts().glowLines > result.busiestGlowLines) {
            result.busiestGlowLines = counter.Counts().glowLines;
            result.busiestStep = frame;
            result.busiestMicros = micros;
        }
        if (frame > 0 && micros > result.slowestMicros) {
            result.slowestMicros = micros;
            result.slowestStep = frame;
        }
        if (options.soak && (frame + 1) % kLapSteps == 0) {
            const Holdings now = CurrentHoldings();
            std::fprintf(stderr, "lap %ld: resident %.1f MB, open files %d\n",
                         (frame + 1) / kLapSteps, now.residentMb, now.openFiles);
        }
        if (print && options.png.Contains(frame)) {
            const std::string path = options.outDir + "/frame-" + std::to_string(frame) + ".png";
            std::string why;
            if (!renderer->SavePng(path, why)) {
                std::fprintf(stderr, "gryvel-sim: cannot write %s: %s\n", path.c_str(),
                             why.c_str());
                result.ok = false;
                return result;
            }
        }
        if (print && (!options.audioPath.empty() || !options.cuesPath.empty())) {
            for (const std::string& name : sounds.Played()) result.plays.push_back({frame, name});
        }
        if (print && options.dump.Contains(frame)) {
            const std::string line =
                DumpState(frame, options.rules, sounds.Played(), counter.Counts());
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            if (!OutputStillGood()) {
                result.ok = false;
                return result;
            }
        }
    }
    return result;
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
        const RunResult run = Run(options, keys, renderer.get(), options.soak, true);
        if (run.ok && !options.cuesPath.empty() && !WriteCues(options.cuesPath, run.plays, error)) {
            std::fprintf(stderr, "gryvel-sim: %s\n", error.c_str());
            return 1;
        }
        std::vector<PlayedSound> onBus;
        for (const PlayedSound& play : run.plays) {
            const bool music = play.name.rfind("bgm", 0) == 0;
            if (options.audioBus == "all" || (options.audioBus == "music") == music) {
                onBus.push_back(play);
            }
        }
        if (run.ok && !options.audioPath.empty() &&
            !WriteLapMix(options.audioPath, options.frames, onBus, error)) {
            std::fprintf(stderr, "gryvel-sim: %s\n", error.c_str());
            return 1;
        }
        return run.ok && FlushOutput() ? 0 : 1;
    }

    const RunResult logic = Run(options, keys, nullptr, false, false);
    const RunResult rendered = Run(options, keys, renderer.get(), true, false);
    std::printf("%ld steps\n", options.frames);
    PrintSummary("game logic alone:", logic.stepMicros);
    PrintSummary("with software rendering:", rendered.stepMicros);
    std::printf("most glow lines: step %ld, %d glow lines, %.1f us rendered\n",
                rendered.busiestStep, rendered.busiestGlowLines, rendered.busiestMicros);
    std::printf("slowest rendered step after the first: step %ld, %.1f us\n", rendered.slowestStep,
                rendered.slowestMicros);
    return FlushOutput() ? 0 : 1;
}
