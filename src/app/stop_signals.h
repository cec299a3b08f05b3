#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal) end the game through its normal shutdown, as a
// closed window does, whatever the game is doing: a thread of their own turns each into a quit
// event. Should the shutdown not finish within a few seconds (the main thread held in a call
// that never returns), the game says so and ends at once.

#include <thread>

class StopSignals {
  public:
    // Catches the three signals; made before SDL's events come up, so that SDL leaves them be.
    StopSignals();
    // The shutdown is over: the signals go back to their defaults.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once one of the signals came.
    static bool Caught();

  private:
    void Watch();

    int wake_[2] = {-1, -1};  // the handler's bytes (a signal) and the destructor's (done)
    std::thread watcher_;
};
