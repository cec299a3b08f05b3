// gryvel-sim: runs game steps without a window or audio device and prints the world as JSON
// lines, renders chosen steps to PNG, mixes their sound, makes a video of them, or times them.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/standard_descriptors.h"
#include "base/stop_request.h"
#include "base/window_geometry.h"
#include "frame/headless_drawing.h"
#include "frame/script_input.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"
#include "sim/progress_bar.h"
#include "sim/sim_options.h"
#include "sim/step_reports.h"
#include "sim/video_writer.h"
#include "sound/sound_files.h"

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
    "  --video FILE        write the run as a video: .mp4 (H.264, AAC), .webm (VP9, Opus)\n"
    "                      or .mkv (H.264, Opus), one frame per step, with the run's sound\n"
    "  --from N            start the video at step N (the steps before it still run)\n"
    "  --quality Q         the video's quality: draft, good (default) or best\n"
    "  --help              print this help and exit\n"
    "\n"
    "LIST is F, A-B, A-B/S (every S-th) or all, comma-separated. Run it from the folder\n"
    "that holds images/ and sound/. Long runs show their progress on a terminal.\n"
    "Exit codes: 0 done, 1 an error, 2 a bad command line.\n";

int UsageError(const std::string& message) {
    std::fprintf(stderr, "gryvel-sim: %s\n", message.c_str());
    return kUsageError;
}

bool FlushOutput() {
    const bool flushed = std::fflush(stdout) == 0;
    return OutputStillGood() && flushed;
}

// Draws steps in memory through the same surface the window uses.
using Renderer = HeadlessDrawing;

// Runs the steps through the game's own loop, with a key script for input and nothing to
// show the frames on; the reports watch. Steps are rendered when `render` says so. False after
// a failure (already reported).
bool Run(const SimOptions& options, const std::vector<KeyEvent>& keys, Renderer* renderer,
         const std::function<bool(long)>& render, const std::vector<StepObserver*>& reports) {
    ScriptInput input(keys);
    HeadlessPresenter presenter(options.density);
    StepLoop loop(options.rules, input, nullptr,
                  renderer != nullptr ? renderer->device.get() : nullptr, presenter);
    for (StepObserver* report : reports) loop.Watch(*report);
    for (long step = 0; step < options.frames; ++step) {
        if (StopSignalCaught() != 0) return false;
        if (loop.Step(renderer != nullptr && render(step)) == StepResult::Stopped) return false;
    }
    return true;
}

// A run ended by SIGINT, SIGTERM or SIGHUP: what was finished stays, an unfinished video is
// removed (by its writer, on the way out), and the exit code says which signal.
int Interrupted(int signal) {
    std::fprintf(stderr, "gryvel-sim: stopped by %s; an unfinished video is removed\n",
                 StopSignalName(signal));
    return ExitCodeForSignal(signal);
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "gryvel-sim: %s\n", error.c_str());
    return 1;
}

// A video of the run: the mixer and the encoders, opened before any step runs.
struct Video {
    LapMixer mixer;
    VideoWriter writer;
    std::unique_ptr<VideoRecording> recording;

    bool Open(const SimOptions& options, std::string& error) {
        if (!mixer.Open(error) ||
            !writer.Open(options.videoPath, options.videoQuality, FrameWidthAt(options.density),
                         FrameHeightAt(options.density), LapMixer::kRate, error)) {
            return false;
        }
        recording = std::make_unique<VideoRecording>(writer, mixer, From(options));
        return true;
    }
    static long From(const SimOptions& options) { return std::max(0L, options.videoFrom); }
};

// The dumps, PNGs, sounds, soak and video (when asked for, already open) of one run.
int RunOutputs(const SimOptions& options, const std::vector<KeyEvent>& keys, Renderer* renderer,
               Video* video) {
    std::string error;
    std::vector<StepObserver*> reports;
    SoakReport soak;
    if (options.soak) reports.push_back(&soak);
    PngFrames pngs(options.png, options.outDir);
    reports.push_back(&pngs);
    SoundLog sounds;
    if (!options.audioPath.empty() || !options.cuesPath.empty()) reports.push_back(&sounds);
    StateDumps dumps(options.dump, options.rules);
    reports.push_back(&dumps);
    if (video) reports.push_back(video->recording.get());
    ProgressBar progress(video ? "video" : options.soak ? "soak" : "frames", options.frames);
    if (video || options.soak || !options.png.Empty()) reports.push_back(&progress);
    const auto render = [&](long step) {
        return options.soak || options.png.Contains(step) ||
               (video && step >= Video::From(options));
    };
    const bool ran = Run(options, keys, renderer, render, reports);
    progress.End();
    if (const int signal = StopSignalCaught()) return Interrupted(signal);
    if (!ran) {  // an unfinished video is removed
        return video && !video->recording->error.empty() ? Fail(video->recording->error) : 1;
    }
    if (video && !video->writer.Finish(error)) return Fail(error);
    if (!options.cuesPath.empty() && !WriteCues(options.cuesPath, sounds.plays, error)) {
        return Fail(error);
    }
    std::vector<PlayedSound> onBus;
    for (const PlayedSound& play : sounds.plays) {
        const bool music = IsMusic(play.name);
        if (options.audioBus == "all" || (options.audioBus == "music") == music) {
            onBus.push_back(play);
        }
    }
    if (!options.audioPath.empty() &&
        !WriteLapMix(options.audioPath, options.frames, onBus, error)) {
        return Fail(error);
    }
    return FlushOutput() ? 0 : 1;
}

// The largest resident memory the process has had, in MB, as gryvel-bench reports it.
double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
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

// The same steps again, each drawn and then encoded: the two costs side by side, over the steps
// the video shows. 0, or the exit code of a failure (already reported).
int TimeTheVideo(const SimOptions& options, const std::vector<KeyEvent>& keys, Renderer& renderer,
                 Video& video) {
    std::string error;
    StepTimes drawn(true);
    ProgressBar progress("video", options.frames);
    const auto started = std::chrono::steady_clock::now();
    const bool ran = Run(options, keys, &renderer, [](long) { return true; },
                         {&drawn, video.recording.get(), &progress});
    progress.End();
    if (const int signal = StopSignalCaught()) return Interrupted(signal);
    if (!ran) return Fail(video.recording->error);
    if (!video.writer.Finish(error)) return Fail(error);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double drawing = 0;
    for (std::size_t step = static_cast<std::size_t>(Video::From(options));
         step < drawn.micros.size(); ++step) {
        drawing += drawn.micros[step];
    }
    const double frames = static_cast<double>(std::max(1L, video.recording->frames));
    std::printf(
        "video: %ld frames in %.1f s; per frame %.2f ms drawing, %.2f ms encoding;"
        " peak resident %.0f MB\n",
        video.recording->frames, seconds, drawing / 1000 / frames,
        video.recording->encodeMicros / 1000 / frames, PeakResidentMb());
    return 0;
}

// --bench: the steps timed, logic alone and rendered, and with a video the drawing and the
// encoding side by side.
int RunBench(const SimOptions& options, const std::vector<KeyEvent>& keys, Renderer& renderer,
             Video* video) {
    StepTimes logic(true), rendered(true);
    SoakReport soak;
    ProgressBar logicProgress("logic", options.frames),
        renderedProgress("rendered", options.frames);
    std::vector<StepObserver*> logicReports{&logic, &logicProgress};
    std::vector<StepObserver*> renderedReports{&rendered, &renderedProgress};
    if (options.soak) {
        logicReports.push_back(&soak);
        renderedReports.push_back(&soak);
    }
    Run(
        options, keys, nullptr, [](long) { return false; }, logicReports);
    logicProgress.End();
    Run(
        options, keys, &renderer, [](long) { return true; }, renderedReports);
    renderedProgress.End();
    if (const int signal = StopSignalCaught()) return Interrupted(signal);
    std::printf("%ld steps\n", options.frames);
    PrintSummary("game logic alone:", logic.micros);
    PrintSummary("with software rendering:", rendered.micros);
    std::printf("most glow lines: step %ld, %d glow lines, %.1f us rendered\n",
                rendered.busiestStep, rendered.busiestGlowLines, rendered.busiestMicros);
    std::printf("slowest rendered step after the first: step %ld, %.1f us\n", rendered.slowestStep,
                rendered.slowestMicros);
    if (video) {
        if (const int code = TimeTheVideo(options, keys, renderer, *video)) return code;
    }
    return FlushOutput() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CatchStopSignals();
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

    KeyScript script;
    if (!options.keysPath.empty()) {
        if (!ReadKeyScript(options.keysPath, script, error)) return UsageError(error);
        // A recording plays as it was recorded, under its own rules.
        error = RulesMismatch(script, options.keysPath, options.rules, ScriptPlayer::Runner);
        if (!error.empty()) return UsageError(error);
    }
    const std::vector<KeyEvent>& keys = script.events;

    std::unique_ptr<Renderer> renderer;
    if (!options.png.Empty() || options.bench || options.soak || !options.videoPath.empty()) {
        renderer = std::make_unique<Renderer>();
        if (!renderer->Open(options.density, options.bands, error)) {
            std::fprintf(stderr, "gryvel-sim: %s\n", error.c_str());
            return 1;
        }
    }

    // A video asked for is opened before any step: a path it cannot write ends the run at once.
    std::unique_ptr<Video> video;
    if (!options.videoPath.empty()) {
        video = std::make_unique<Video>();
        if (!video->Open(options, error)) return Fail(error);
    }
    if (options.bench) return RunBench(options, keys, *renderer, video.get());
    return RunOutputs(options, keys, renderer.get(), video.get());
}
