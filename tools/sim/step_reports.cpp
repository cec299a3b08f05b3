/*
 * Implements the observers that the stepping loop calls with a StepReport after each step; an
 * observer that returns false ends the run. StepTimes, SoakReport and SoundLog only record or
 * print, and always return true. PngFrames, StateDumps and VideoRecording write output and return
 * false when a write fails. PngFrames and StateDumps act only on the steps in their FrameSet.
 */
#include "sim/step_reports.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "game/lap.h"
#include "gfx/png_image.h"
#include "sim/state_dump.h"

bool OutputStillGood() {
    // Once any write to stdout fails, its error flag stays set, so a check after each dump line
    // also catches failures in earlier lines.
    if (!std::ferror(stdout)) return true;
    std::fprintf(stderr, "gryvel-sim: cannot write the output: %s\n", std::strerror(errno));
    return false;
}

bool StepTimes::AfterStep(const StepReport& report) {
    if (keepEach_) micros.push_back(report.micros);
    // Because the comparison is strict, the earliest step wins a tie; starting from -1 lets step 0
    // count even with no glow lines.
    if (report.drawing.Counts().glowLines > busiestGlowLines) {
        busiestGlowLines = report.drawing.Counts().glowLines;
        busiestStep = report.step;
        busiestMicros = report.micros;
    }
    // Step 0 is left out of the slowest-step search.
    if (report.step > 0 && report.micros > slowestMicros) {
        slowestMicros = report.micros;
        slowestStep = report.step;
    }
    return true;
}

namespace {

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
            // The second field of statm is resident pages; for example, 25600 pages of 4096 bytes
            // gives 25600 × 4 / 1024 = 100 MB.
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

}  // namespace

bool SoakReport::AfterStep(const StepReport& report) {
    // Fires on each lap's last step: step kLapSteps−1 reports lap 1.
    if ((report.step + 1) % kLapSteps == 0) {
        const Holdings now = CurrentHoldings();
        std::fprintf(stderr, "lap %ld: resident %.1f MB, open files %d\n",
                     (report.step + 1) / kLapSteps, now.residentMb, now.openFiles);
    }
    return true;
}

bool PngFrames::AfterStep(const StepReport& report) {
    // Steps that were not rendered arrive with a null frame and are passed over without error.
    if (report.frame == nullptr || !steps_.Contains(report.step)) return true;
    const FrameBuffer& frame = *report.frame;
    std::vector<std::uint32_t> opaque(frame.pixels.size());
    // Setting the top byte makes every pixel opaque, since the frame leaves that byte unused.
    for (std::size_t i = 0; i < opaque.size(); ++i) opaque[i] = frame.pixels[i] | 0xFF000000u;
    const std::string path = folder_ + "/frame-" + std::to_string(report.step) + ".png";
    std::string why;
    if (WritePng(path, frame.width, frame.height, opaque.data(), &why)) return true;
    std::fprintf(stderr, "gryvel-sim: cannot write %s: %s\n", path.c_str(), why.c_str());
    return false;
}

bool SoundLog::AfterStep(const StepReport& report) {
    for (const std::string& name : report.sounds) plays.push_back({report.step, name});
    return true;
}

bool StateDumps::AfterStep(const StepReport& report) {
    if (!steps_.Contains(report.step)) return true;
    const std::string line =
        DumpState(report.game, report.step, rules_, report.sounds, report.drawing.Counts());
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    return OutputStillGood();
}

bool VideoRecording::AfterStep(const StepReport& report) {
    // Every step's plays and mix reach the mixer, even before from_, so the mixer stays in step
    // and music started earlier still sounds.
    for (const std::string& name : report.sounds) mixer_.Play(report.step, name);
    sound_.clear();
    mixer_.MixUntil(report.step + 1, sound_);
    if (report.step < from_) return true;
    const auto started = std::chrono::steady_clock::now();
    // The message is set here, and ok then comes out false without calling the writer.
    if (report.frame == nullptr) error = "step " + std::to_string(report.step) + " was not drawn";
    const bool ok = report.frame != nullptr && writer_.AddFrame(*report.frame, error) &&
                    writer_.AddSound(sound_.data(), sound_.size() / 2, error);
    // The time spent encoding both the picture and the sound is added up.
    encodeMicros +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
            .count();
    ++frames;
    return ok;
}
