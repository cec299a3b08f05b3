#include "app/stop_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "base/debug_trace.h"
#include "base/stop_request.h"

namespace {

// Long enough for any shutdown the game does (the last screenshot written, the recording
// closed), short enough that a player's Ctrl-C is never ignored.
constexpr int kShutdownGraceMs = 3000;
constexpr char kDone = 0;

std::atomic<int> wakeFd{-1};

// In the signal handler, after the signal is kept: wakes the watcher.
void WakeWatcher(int signal) {
    const char byte = static_cast<char>(signal);
    const int fd = wakeFd.load();
    if (fd >= 0) [[maybe_unused]]
        const ssize_t ignored = write(fd, &byte, 1);
}

}  // namespace

StopSignals::StopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    wakeFd.store(wake_[1]);
    CatchStopSignals(WakeWatcher);
    if (wake_[0] >= 0) watcher_ = std::thread([this] { Watch(); });
}

StopSignals::~StopSignals() {
    ReleaseStopSignals();
    wakeFd.store(-1);
    if (watcher_.joinable()) {
        [[maybe_unused]] const ssize_t ignored = write(wake_[1], &kDone, 1);
        watcher_.join();
    }
    for (int& fd : wake_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

bool StopSignals::Caught() {
    return StopSignalCaught() != 0;
}

void StopSignals::Watch() {
    char byte = kDone;
    while (read(wake_[0], &byte, 1) < 0 && errno == EINTR) {
    }
    if (byte == kDone) return;
    DebugTrace("signal %d: quitting", byte);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The shutdown has its grace; after it, whatever holds the main thread is given up on.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kShutdownGraceMs);
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        pollfd done{wake_[0], POLLIN, 0};
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        if (poll(&done, 1, static_cast<int>(left)) > 0 && read(wake_[0], &byte, 1) == 1 &&
            byte == kDone) {
            return;
        }
    }
    std::fprintf(stderr, "gryvel: still not shut down %d s after the signal; ending now\n",
                 kShutdownGraceMs / 1000);
    _exit(0);
}
