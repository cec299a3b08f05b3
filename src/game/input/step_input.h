#pragma once
// What one game step is told about the keys: the keys down as it runs, and the keys let go at
// least once since the step before. It is the whole of the player's input: the window builds
// it from its input sources, the headless runner from a key script, and a recorded session is
// a list of them.

#include <bitset>

constexpr int kKeyCodes = 256;

// Key codes outside 0..255 are ignored everywhere.
constexpr bool InKeyTable(int code) {
    return code >= 0 && code < kKeyCodes;
}

struct StepInput {
    std::bitset<kKeyCodes> held;
    std::bitset<kKeyCodes> released;

    bool Held(int code) const { return InKeyTable(code) && held.test(code); }
    bool Released(int code) const { return InKeyTable(code) && released.test(code); }
    bool operator==(const StepInput& other) const {
        return held == other.held && released == other.released;
    }
};

// Builds the record of each step from key-down and key-up events as they come.
class KeyEdges {
  public:
    // A key-down while held (auto-repeat) changes nothing.
    void Press(int code) {
        if (InKeyTable(code)) held_.set(code);
    }
    void Release(int code) {
        if (!InKeyTable(code)) return;
        held_.reset(code);
        released_.set(code);
    }
    bool Held(int code) const { return InKeyTable(code) && held_.test(code); }
    // The record for the step about to run; the releases are then forgotten.
    StepInput Take() {
        StepInput input{held_, released_};
        released_.reset();
        return input;
    }

  private:
    std::bitset<kKeyCodes> held_;
    std::bitset<kKeyCodes> released_;
};
