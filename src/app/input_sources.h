#pragma once
// One input from many sources: the keyboard and each pad keep their own held keys, and the
// key tables see their union. A key goes up in the tables only when no source holds it any
// more, so letting go of an arrow key does not stop a stick that is still held over, and
// unplugging one of two pads leaves the other's keys as they are.

#include <bitset>
#include <map>

#include "game/keyboard.h"

class InputSources {
  public:
    static constexpr int kKeyboard = -1;  // pads are their SDL instance ids, from 0

    // A key-down from a source. Every key-down reaches the tables, so the keyboard's own
    // auto-repeat reaches them as before.
    void Press(int source, int code);
    // A key-up from a source: reaches the tables only when no other source holds the key.
    void Release(int source, int code);
    // The source is gone (a pad unplugged, the focus lost): it lets go of everything.
    void Forget(int source);
    bool Holds(int source, int code) const;

  private:
    bool AnyHolds(int code) const;

    std::map<int, std::bitset<kKeyCodes>> held_;
};

// The one set of sources the window and the pads feed.
InputSources& GameInput();
