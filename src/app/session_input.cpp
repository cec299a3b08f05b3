/*
 * Feeds the step loop with each step's input and can record it. TakeStep drains the live sources
 * on every step and lets a replay replace their input until the replay is done. It then writes
 * that step's key-script lines, made against the previous step's input, to the recording. Steps
 * count from 0. Finish writes the closing line and closes the file; the destructor closes it only
 * if Finish did not.
 */
#include "app/session_input.h"

#include <cerrno>
#include <cstring>

#include "base/debug_trace.h"

SessionInput::~SessionInput() {
    if (record_ != nullptr) std::fclose(record_);
}

bool SessionInput::Replay(const std::string& path, std::string& error) {
    std::vector<KeyEvent> events;
    // On a read failure any replay already set is kept.
    if (!ReadKeyScript(path, events, error)) return false;
    replay_ = std::make_unique<KeyScriptPlayer>(std::move(events));
    return true;
}

bool SessionInput::Record(const std::string& path, const std::string& rules, std::string& error) {
    // "w" empties an existing file; the two header lines start with #.
    record_ = std::fopen(path.c_str(), "w");
    if (record_ == nullptr) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    recordPath_ = path;
    std::fprintf(record_, "# a gryvel session, rules %s: replay it with gryvel --replay FILE\n",
                 rules.c_str());
    std::fprintf(record_, "# or gryvel-sim --keys FILE --rules %s\n", rules.c_str());
    return true;
}

StepInput SessionInput::TakeStep() {
    // The live sources are drained on every step, so that keys pressed during a replay do not
    // arrive all at once when it ends.
    StepInput input = live_.TakeStep();
    if (replay_ != nullptr) {
        // The replay's input replaces the live input entirely, including on the step where it
        // ends.
        input = replay_->InputFor(step_);
        if (replay_->Done()) {
            DebugTrace("replay finished at step %ld", step_);
            std::fprintf(stderr, "gryvel: the replay ended at step %ld; the keys are yours\n",
                         step_);
            replay_.reset();
        }
    }
    if (record_ != nullptr && !recordFailed_) {
        const std::string lines = KeyScriptLines(step_, last_, input);
        // Empty lines write nothing. The flush after each write keeps the steps so far in the file
        // if the game stops abruptly.
        if (!lines.empty() &&
            (std::fputs(lines.c_str(), record_) < 0 || std::fflush(record_) != 0)) {
            // The failure is reported once; no later step is written.
            recordFailed_ = true;
            std::fprintf(stderr, "gryvel: cannot write the recording %s: %s\n", recordPath_.c_str(),
                         std::strerror(errno));
        }
    }
    last_ = input;
    ++step_;
    return input;
}

bool SessionInput::Finish(std::string& error) {
    if (record_ == nullptr) return true;
    // The length of the session closes the file, for a reader (the key lines end earlier when
    // the last steps pressed nothing).
    std::fprintf(record_, "# %ld steps\n", step_);
    const bool closed = std::fclose(record_) == 0;
    // Nulled so the destructor does not close the file again; a second Finish returns true.
    record_ = nullptr;
    // A failed write is reported in preference to a failed close.
    if (recordFailed_) {
        error = "the recording " + recordPath_ + " is incomplete (a write failed)";
        return false;
    }
    if (!closed) {
        error = "the recording " + recordPath_ + " is incomplete: " + std::strerror(errno);
        return false;
    }
    return true;
}
