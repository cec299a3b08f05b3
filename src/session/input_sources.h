#pragma once
// One input from many sources: the keyboard and each pad keep their own held keys, and the
// game's step input sees their union. A key goes up for the game only when no source holds it
// any more, so letting go of an arrow key does not stop a stick that is still held over, and
// unplugging one of two pads leaves the other's keys as they are.

#include <bitset>
#include <map>

#include "game/input/keyboard.h"

class InputSources {
  public:
    static constexpr int kKeyboard = -1;  // pads are their SDL instance ids, from 0

    // A key-down from a source.
    void Press(int source, int code);
    // A key-up from a source: reaches the game only when no other source holds the key.
    void Release(int source, int code);
    // The source is gone (a pad unplugged, the focus lost): it lets go of everything.
    void Forget(int source);
    bool Holds(int source, int code) const;
    // Whether any source holds the key, as the next step will see it.
    bool Held(int code) const { return edges_.Held(code); }
    // The record for the step about to run (the keys held, the releases since the last one).
    StepInput TakeStep() { return edges_.Take(); }

  private:
    bool AnyHolds(int code) const;

    std::map<int, std::bitset<kKeyCodes>> held_;
    KeyEdges edges_;
};
