#pragma once
// SIGINT, SIGTERM and SIGHUP as a request to stop, for the tools: the first signal is kept for
// the program to end at its next safe point, with 128 + the signal's number as a shell would
// report it. A program that cannot wait for a safe point gives the signal handler its own
// clean-up, which must be async-signal-safe.

// Catches the three signals. `onSignal`, when given, runs in the handler after the signal is
// kept.
void CatchStopSignals(void (*onSignal)(int signal) = nullptr);

// The three signals back to their defaults, and `onSignal` no longer called.
void ReleaseStopSignals();

// The first signal caught, or 0.
int StopSignalCaught();

// The exit code for a run ended by `signal`: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
inline int ExitCodeForSignal(int signal) {
    return 128 + signal;
}

// "SIGINT", "SIGTERM", "SIGHUP".
const char* StopSignalName(int signal);
