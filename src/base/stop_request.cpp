#include "base/stop_request.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>

namespace {

std::atomic<int> caught{0};
void (*extra)(int) = nullptr;

void OnStopSignal(int signal) {
    const int saved = errno;
    int none = 0;
    caught.compare_exchange_strong(none, signal);
    if (extra != nullptr) extra(signal);
    errno = saved;
}

}  // namespace

void CatchStopSignals(void (*onSignal)(int signal)) {
    extra = onSignal;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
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
