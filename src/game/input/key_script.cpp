#include "game/input/key_script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/input/keyboard.h"

namespace {

struct KeyName {
    int code;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {kVkLeft, "left"}, {kVkRight, "right"}, {kVkUp, "up"}, {kVkDown, "down"}, {kVkSpace, "space"}};

int KeyCode(const std::string& key) {
    for (const KeyName& known : kKeyNames) {
        if (key == known.name) return known.code;
    }
    return -1;
}

// A line as an error message may quote it: at most 60 characters, control bytes and other
// bytes outside printable ASCII written as \xNN, so a NUL or a terminal escape cannot cut or
// garble the message.
std::string Excerpt(const std::string& line) {
    constexpr std::size_t kMaxQuoted = 60;
    std::string quoted;
    for (std::size_t i = 0; i < line.size() && i < kMaxQuoted; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7F) {
            quoted += static_cast<char>(c);
        } else {
            static const char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xF];
        }
    }
    if (line.size() > kMaxQuoted) quoted += "... (" + std::to_string(line.size()) + " bytes)";
    return quoted;
}

}  // namespace

bool ParseKeyScript(std::istream& input, const std::string& name, std::vector<KeyEvent>& events,
                    std::string& error) {
    std::string line;
    long lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        // Editors may start a UTF-8 file with a byte-order mark.
        if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        std::string frameText, action, key, extra;
        fields >> frameText >> action >> key;
        const bool frameOk = !frameText.empty() && frameText.size() <= 12 &&
                             std::all_of(frameText.begin(), frameText.end(),
                                         [](char c) { return c >= '0' && c <= '9'; });
        const int code = KeyCode(key);
        if (!frameOk || (action != "down" && action != "up") || code < 0 || (fields >> extra)) {
            error = name + ":" + std::to_string(lineNumber) +
                    ": expected 'FRAME down|up KEY' with " +
                    "KEY one of left, right, up, down, space, got '" + Excerpt(line) + "'";
            return false;
        }
        events.push_back(KeyEvent{std::stol(frameText), action == "down", code});
    }
    if (input.bad()) {
        error = name + ": read error";
        return false;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    return true;
}

bool ReadKeyScript(const std::string& path, std::vector<KeyEvent>& events, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read key script '" + path + "': " + std::strerror(errno);
        return false;
    }
    return ParseKeyScript(file, path, events, error);
}

StepInput KeyScriptPlayer::InputFor(long step) {
    for (; next_ < events_.size() && events_[next_].frame <= step; ++next_) {
        if (events_[next_].down) {
            edges_.Press(events_[next_].code);
        } else {
            edges_.Release(events_[next_].code);
        }
    }
    return edges_.Take();
}

std::string KeyScriptLines(long step, const StepInput& before, const StepInput& now) {
    std::string lines;
    const std::string prefix = std::to_string(step) + " ";
    for (const KeyName& key : kKeyNames) {
        const bool released = now.Released(key.code);
        if (released) lines += prefix + "up " + key.name + "\n";
        if (now.Held(key.code) && (released || !before.Held(key.code))) {
            lines += prefix + "down " + key.name + "\n";
        }
    }
    return lines;
}
