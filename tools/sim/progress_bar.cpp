/*
 * Counts finished steps as a step observer and, only when standard error is a terminal, redraws a
 * single carriage-return line at most once per 200 ms. The last step always gets drawn. Line
 * builds the text from the count, the elapsed time and the rate. End closes the line so that later
 * output starts on its own.
 */
#include "sim/progress_bar.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kBarWidth = 30;
constexpr std::chrono::milliseconds kRedrawEvery{200};

// Rounds to whole seconds and prints minutes:seconds, so 125.6 s becomes 126 and shows as 2:06.
std::string Clock(double seconds) {
    const long whole = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::string what, long steps)
    : what_(std::move(what)),
      steps_(steps),
      terminal_(isatty(STDERR_FILENO) == 1),
      started_(std::chrono::steady_clock::now()),
      lastDrawn_(started_) {}

ProgressBar::~ProgressBar() {
    End();
}

void ProgressBar::End() {
    if (shown_) std::fputc('\n', stderr);
    shown_ = false;
}

std::string ProgressBar::Line(const std::string& what, long done, long steps, double seconds) {
    // With no steps to run the bar counts as full, so nothing is divided by zero.
    const double share = steps > 0 ? static_cast<double>(done) / static_cast<double>(steps) : 1;
    const int filled = static_cast<int>(share * kBarWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    // The time left is the remaining steps over the rate so far: 1000 steps left at 500 steps/s
    // gives 0:02. Before any time has passed it shows -:--.
    const std::string left = rate > 0 ? Clock(static_cast<double>(steps - done) / rate) : "-:--";
    char text[160];
    std::snprintf(text, sizeof text, "%s [%s] step %ld/%ld %5.1f %% %6.0f steps/s %s left",
                  what.c_str(), bar.c_str(), done, steps, 100 * share, rate, left.c_str());
    return text;
}

bool ProgressBar::AfterStep(const StepReport& /*report*/) {
    ++done_;
    if (!terminal_) return true;
    const auto now = std::chrono::steady_clock::now();
    // Skips a redraw within 200 ms of the last one, but the final step always draws, so the bar
    // ends at 100 %.
    if (now - lastDrawn_ < kRedrawEvery && done_ < steps_) return true;
    lastDrawn_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    std::fprintf(stderr, "\r%s", Line(what_, done_, steps_, seconds).c_str());
    std::fflush(stderr);
    shown_ = true;
    return true;
}
