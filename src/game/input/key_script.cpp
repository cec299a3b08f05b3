/*
 * Reads key scripts into frame-ordered key events, picks up the rule set and length that a
 * recording notes in its comment lines, and writes those same lines when recording. ParseKeyScript
 * fills a KeyScript. RulesMismatch checks that script against the running rules, and
 * KeyScriptPlayer then replays its events step by step through a KeyEdges. The writers are used in
 * the order KeyScriptHeader, then KeyScriptLines for each step, then KeyScriptFooter, and the
 * parser reads that output back.
 */
#include "game/input/key_script.h"

#include <algorithm>
#include <sstream>

#include "base/file_probe.h"
#include "base/terminal_text.h"
#include "game/input/keyboard.h"

namespace {

struct KeyName {
    int code;
    const char* name;
};
// This table fixes both the only key names a script accepts and the order in which KeyScriptLines
// writes the keys of one step.
constexpr KeyName kKeyNames[] = {
    {kVkLeft, "left"}, {kVkRight, "right"}, {kVkUp, "up"}, {kVkDown, "down"}, {kVkSpace, "space"}};

// What a recording says of itself, in comment lines that any reader may skip.
constexpr const char kRulesMark[] = "# a gryvel session, rules ";
constexpr const char kStepsMark[] = " steps";

// The match is exact and case-sensitive. Any other name, including the empty field left when a
// line has fewer than three words, gives -1.
int KeyCode(const std::string& key) {
    for (const KeyName& known : kKeyNames) {
        if (key == known.name) return known.code;
    }
    return -1;
}

// Only 1 to 12 plain decimal digits pass, so a sign, a space or an empty string fails.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.size() <= 12 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the rule set or the length from a recording's comment line, if it is one of those.
void ReadRecordingNote(const std::string& comment, KeyScript& script) {
    // A note counts only if the mark starts at column 0. The rules name runs up to the first
    // colon, space or tab, so the header "# a gryvel session, rules shothit: replay..." gives
    // "shothit".
    if (comment.rfind(kRulesMark, 0) == 0) {
        const std::string rest = comment.substr(sizeof kRulesMark - 1);
        script.rules = rest.substr(0, rest.find_first_of(": \t"));
        return;
    }
    // "# 222 steps"
    const std::size_t end = comment.size() - std::min(comment.size(), sizeof kStepsMark - 1);
    if (comment.rfind("# ", 0) == 0 && comment.compare(end, std::string::npos, kStepsMark) == 0) {
        const std::string number = comment.substr(2, end - 2);
        if (AllDigits(number)) script.steps = std::stol(number);
    }
}

}  // namespace

bool ParseKeyScript(std::istream& input, const std::string& name, KeyScript& script,
                    std::string& error) {
    std::string line;
    long lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        // Editors may start a UTF-8 file with a byte-order mark.
        if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        // Lines with CRLF endings lose their trailing CR, so the last field still matches a key
        // name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        // The '#' is found after leading blanks, but the whole line is passed on, so an indented
        // note is skipped without being read.
        if (line[first] == '#') {
            ReadRecordingNote(line, script);
            continue;
        }
        std::istringstream fields(line);
        std::string frameText, action, key, extra;
        // Missing fields stay empty and fail the checks below; reading into extra rejects any
        // fourth word.
        fields >> frameText >> action >> key;
        const int code = KeyCode(key);
        if (!AllDigits(frameText) || (action != "down" && action != "up") || code < 0 ||
            (fields >> extra)) {
            // The line is quoted short and with its control bytes escaped, so that a NUL or a
            // terminal escape cannot cut or garble the message.
            error = name + ":" + std::to_string(lineNumber) +
                    ": expected 'FRAME down|up KEY' with " +
                    "KEY one of left, right, up, down, space, got '" + TerminalSafe(line, 60) + "'";
            return false;
        }
        script.events.push_back(KeyEvent{std::stol(frameText), action == "down", code});
    }
    // A normal end of input only sets eof and fail, while bad() marks a real read failure.
    if (input.bad()) {
        error = name + ": read error";
        return false;
    }
    // stable_sort keeps file order within a frame, so a down then an up at the same frame still
    // replay in that order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    return true;
}

bool ReadKeyScript(const std::string& path, KeyScript& script, std::string& error) {
    std::string text, why;
    if (!ReadSmallFile(path, kMaxKeyScriptBytes, text, why)) {
        error = "cannot read key script '" + path + "': " + why;
        // This tests for the start of the size-limit message from ReadSmallFile.
        if (why.rfind("is larger", 0) == 0) {
            error += " (a whole lap of a player's keys is well under 1 MB)";
        }
        return false;
    }
    std::istringstream lines(text);
    return ParseKeyScript(lines, path, script, error);
}

std::string RulesMismatch(const KeyScript& script, const std::string& path, RuleSet rules,
                          ScriptPlayer player) {
    // A script that names no rules plays under either rule set.
    if (script.rules.empty() || script.rules == RulesName(rules)) return "";
    // The loop finds which known rule set was named, to give advice; an unknown name falls through
    // to the message below.
    for (const RuleSet recorded : {RuleSet::LockOn, RuleSet::ShotHit}) {
        if (script.rules != RulesName(recorded)) continue;
        const std::string how =
            player == ScriptPlayer::Runner
                ? std::string("run it with --rules ") + RulesName(recorded)
            : player == ScriptPlayer::Page
                ? std::string("play it with rules=") + RulesName(recorded)
                : std::string("replay it with ") + GameProgram(recorded) + " --replay " + path;
        return path + " was recorded under the " + RulesName(recorded) + " rules: " + how;
    }
    return path + " names the rules '" + TerminalSafe(script.rules, 40) +
           "', which are neither lockon nor shothit";
}

StepInput KeyScriptPlayer::InputFor(long step) {
    // Every pending event up to this step is applied, so a skipped step is caught up. A press and
    // a release in the same step leave the key not held but marked released.
    for (; next_ < events_.size() && events_[next_].frame <= step; ++next_) {
        if (events_[next_].down) {
            edges_.Press(events_[next_].code);
        } else {
            edges_.Release(events_[next_].code);
        }
    }
    // Take forgets the releases, so the next step sees only new ones.
    return edges_.Take();
}

std::string KeyScriptHeader(RuleSet rules) {
    return std::string(kRulesMark) + RulesName(rules) + ": replay it with " + GameProgram(rules) +
           " --replay FILE\n" + "# or gryvel-sim --keys FILE --rules " + RulesName(rules) + "\n";
}

std::string KeyScriptFooter(long steps) {
    return "# " + std::to_string(steps) + kStepsMark + "\n";
}

std::string KeyScriptLines(long step, const StepInput& before, const StepInput& now) {
    std::string lines;
    const std::string prefix = std::to_string(step) + " ";
    for (const KeyName& key : kKeyNames) {
        const bool released = now.Released(key.code);
        if (released) lines += prefix + "up " + key.name + "\n";
        // For a key held before, let go and pressed again, released and held are both set, so "up"
        // and then "down" are written. For a key that stays held, nothing is written.
        if (now.Held(key.code) && (released || !before.Held(key.code))) {
            lines += prefix + "down " + key.name + "\n";
        }
    }
    return lines;
}
