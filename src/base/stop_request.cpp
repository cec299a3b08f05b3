/*
 * Keeps the first of SIGINT, SIGTERM or SIGHUP in an atomic that StopSignalCaught reads, then runs
 * an optional hook held in a second atomic. The hook is stored before the handler is installed, so
 * a signal arriving at once already sees it.
 */
#include "base/stop_request.h"

#include <signal.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> caught{0};
std::atomic<void (*)(int)> extra{nullptr};

void OnStopSignal(int signal) {
    // A hook may change errno, and the interrupted code gets its own value back.
    const int saved = errno;
    int none = 0;
    // The exchange succeeds only while the value is still 0, so later signals leave the first one
    // in place.
    caught.compare_exchange_strong(none, signal);
    if (void (*onSignal)(int) = extra.load()) onSignal(signal);
    errno = saved;
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void CatchStopSignals(void (*onSignal)(int signal)) {
    extra.store(onSignal);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls restart instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

void ReleaseStopSignals() {
    for (const int signal : kStopSignals) ::signal(signal, SIG_DFL);
    extra.store(nullptr);
}

int StopSignalCaught() {
    return caught.load();
}

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}
