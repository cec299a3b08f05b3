#pragma once
// Key scripts: a run's input as text, read by the headless runner and by the window's replay,
// written by the window's recording. Each line is `F down KEY` or `F up KEY`; blank lines and
// lines starting with # are ignored, but for the two a recording writes about itself: its rule
// set, on its first line, and its length, on its last.

#include <cstddef>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "game/input/step_input.h"
#include "game/rule_set.h"

struct KeyEvent {
    long frame;  // applied just before this step runs
    bool down;
    int code;  // virtual-key code
};

struct KeyScript {
    std::vector<KeyEvent> events;  // ordered by frame, in file order within a frame
    std::string rules;             // "lockon" or "shothit" when the script names its rule set
    long steps = -1;               // a recording's length in steps; -1 when it does not say
};

// A key script is small: a whole lap of a busy player's keys is well under 1 MB. Anything
// larger is refused before it is read (a link to /dev/zero, say, would never end).
inline constexpr std::size_t kMaxKeyScriptBytes = 32u * 1024 * 1024;

// Parses a whole script; false with a message naming the line.
bool ParseKeyScript(std::istream& input, const std::string& name, KeyScript& script,
                    std::string& error);

// Reads and parses the script in a file: a regular file of at most kMaxKeyScriptBytes, opened
// without waiting; false with a message naming the file (and the line).
bool ReadKeyScript(const std::string& path, KeyScript& script, std::string& error);

// Who plays a script, for the advice on one recorded under the other rules.
enum class ScriptPlayer { Runner, Window, Page };

// Empty when the script may be played under `rules`; otherwise why not, and what plays it: the
// runner's --rules option, the window's program, or the page's rules parameter.
std::string RulesMismatch(const KeyScript& script, const std::string& path, RuleSet rules,
                          ScriptPlayer player);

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

// A recording's first lines: its rule set, and how to replay it.
std::string KeyScriptHeader(RuleSet rules);
// A recording's last line: its length.
std::string KeyScriptFooter(long steps);

// The lines that turn the record `before` into `now` for step `step`: a release, then a press
// when the key is down again (or newly down). Only the game's five keys are written.
std::string KeyScriptLines(long step, const StepInput& before, const StepInput& now);
