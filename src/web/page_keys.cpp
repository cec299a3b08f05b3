/*
 * Looks up a browser key name in a fixed table by exact, case-sensitive comparison, so each letter
 * appears in both cases; a name not in the table gives a default PageKey with code -1 and neither
 * flag set, which callers ignore.
 */
#include "web/page_keys.h"

#include "game/input/keyboard.h"

namespace {

struct NamedKey {
    const char* name;
    PageKey key;
};

constexpr PageKey Game(int code) {
    // The command field is false here, so the Pause in what is never read.
    return PageKey{code, false, SessionCommand::Pause, false};
}
constexpr PageKey Command(SessionCommand command) {
    return PageKey{-1, true, command, false};
}
constexpr PageKey kFullscreen{-1, false, SessionCommand::Pause, true};

// Letters come as typed, in either case.
constexpr NamedKey kPageKeys[] = {
    {"ArrowLeft", Game(kVkLeft)},
    {"ArrowUp", Game(kVkUp)},
    {"ArrowRight", Game(kVkRight)},
    {"ArrowDown", Game(kVkDown)},
    {" ", Game(kVkSpace)},
    {"p", Command(SessionCommand::Pause)},
    {"P", Command(SessionCommand::Pause)},
    {"Escape", Command(SessionCommand::Pause)},
    {"Pause", Command(SessionCommand::Pause)},
    {"F1", Command(SessionCommand::Help)},
    {"f", kFullscreen},
    {"F", kFullscreen},
    {"F11", kFullscreen},
    {"m", Command(SessionCommand::Mute)},
    {"M", Command(SessionCommand::Mute)},
    {"-", Command(SessionCommand::VolumeDown)},
    {"+", Command(SessionCommand::VolumeUp)},
    {"=", Command(SessionCommand::VolumeUp)},
};

}  // namespace

PageKey PageKeyNamed(std::string_view key) {
    for (const NamedKey& named : kPageKeys) {
        if (key == named.name) return named.key;
    }
    return PageKey{};
}
