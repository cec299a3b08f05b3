#pragma once
// Key scripts: a run's input as text, read by the headless runner and by the window's replay,
// written by the window's recording. Each line is `F down KEY` or `F up KEY`; blank lines and
// lines starting with # are ignored.

#include <cstddef>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "game/input/step_input.h"

struct KeyEvent {
    long frame;  // applied just before this step runs
    bool down;
    int code;  // virtual-key code
};

// Parses a whole script; false with a message naming the line. Events come out ordered by
// frame, in file order within a frame.
bool ParseKeyScript(std::istream& input, const std::string& name, std::vector<KeyEvent>& events,
                    std::string& error);

// Reads and parses the script in a file; false with a message naming the file (and the line).
bool ReadKeyScript(const std::string& path, std::vector<KeyEvent>& events, std::string& error);

// Feeds a parsed script to the steps in order: the record of each step from the events before it.
class KeyScriptPlayer {
  public:
    explicit KeyScriptPlayer(std::vector<KeyEvent> events) : events_(std::move(events)) {}
    // The record of `step`; steps are asked for in order, from 0.
    StepInput InputFor(long step);
    // True once every event has been handed out.
    bool Done() const { return next_ == events_.size(); }

  private:
    std::vector<KeyEvent> events_;
    std::size_t next_ = 0;
    KeyEdges edges_;
};

// The lines that turn the record `before` into `now` for step `step`: a release, then a press
// when the key is down again (or newly down). Only the game's five keys are written.
std::string KeyScriptLines(long step, const StepInput& before, const StepInput& now);
