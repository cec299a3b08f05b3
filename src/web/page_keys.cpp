#include "web/page_keys.h"

#include "game/input/keyboard.h"

namespace {

struct NamedKey {
    const char* name;
    PageKey key;
};

constexpr PageKey Game(int code) {
    return PageKey{code, false, SessionCommand::Pause};
}
constexpr PageKey Command(SessionCommand command) {
    return PageKey{-1, true, command};
}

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
