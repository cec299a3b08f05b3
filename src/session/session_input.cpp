#include "session/session_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/debug_trace.h"

SessionInput::~SessionInput() {
    if (record_ != nullptr) std::fclose(record_);
}

bool SessionInput::Replay(const std::string& path, RuleSet rules, ScriptPlayer player,
                          std::string& error) {
    KeyScript script;
    if (!ReadKeyScript(path, script, error)) return false;
    error = RulesMismatch(script, path, rules, player);
    if (!error.empty()) return false;
    // A recording says how many steps it played (its keys may be held to the end); a script
    // written by hand ends with its last line.
    replaySteps_ = script.steps;
    if (replaySteps_ < 0) replaySteps_ = script.events.empty() ? 0 : script.events.back().frame + 1;
    replay_ = std::make_unique<KeyScriptPlayer>(std::move(script.events));
    return true;
}

bool SessionInput::Record(const std::string& path, RuleSet rules, std::string& error) {
    std::string why;
    if (!recordFile_.Create(path, why)) {
        error = "cannot write the recording " + why;
        return false;
    }
    const int fd = dup(recordFile_.Descriptor());
    record_ = fd < 0 ? nullptr : fdopen(fd, "w");
    if (record_ == nullptr) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        recordFile_.Abandon();
        return false;
    }
    recordPath_ = path;
    std::fputs(KeyScriptHeader(rules).c_str(), record_);
    return true;
}

// The replay's keys go back to the player: those it held are let go, as a player's would be.
void SessionInput::EndReplay() {
    DebugTrace("replay finished at step %ld", step_);
    std::fprintf(stderr, "gryvel: the replay ended at step %ld; the keys are yours\n", step_);
    replay_.reset();
}

StepInput SessionInput::TakeStep() {
    // The live sources are drained on every step, so that keys pressed during a replay do not
    // arrive all at once when it ends.
    StepInput input = live_.TakeStep();
    if (replay_ != nullptr && step_ >= replaySteps_) {
        EndReplay();
        input.released |= replayed_.held & ~input.held;
    }
    if (replay_ != nullptr) {
        input = replay_->InputFor(step_);
        replayed_ = input;
    }
    if (record_ != nullptr && recordError_.empty()) {
        const std::string lines = KeyScriptLines(step_, last_, input);
        if (!lines.empty() &&
            (std::fputs(lines.c_str(), record_) < 0 || std::fflush(record_) != 0)) {
            recordError_ = std::strerror(errno);
            std::fprintf(stderr, "gryvel: cannot write the recording %s: %s\n", recordPath_.c_str(),
                         recordError_.c_str());
        }
    }
    last_ = input;
    ++step_;
    return input;
}

bool SessionInput::Finish(std::string& error) {
    if (record_ == nullptr) return true;
    // The length of the session closes the file: its keys may be held to the end, after the
    // last key line.
    if (recordError_.empty() && (std::fputs(KeyScriptFooter(step_).c_str(), record_) < 0 ||
                                 std::fflush(record_) != 0 || fsync(fileno(record_)) != 0)) {
        recordError_ = std::strerror(errno);
    }
    if (std::fclose(record_) != 0 && recordError_.empty()) recordError_ = std::strerror(errno);
    record_ = nullptr;
    std::string why;
    if (recordError_.empty() && !recordFile_.Commit(why)) recordError_ = why;
    if (recordError_.empty()) return true;
    recordFile_.Abandon();
    error = "the recording " + recordPath_ + " was not kept: " + recordError_;
    return false;
}
