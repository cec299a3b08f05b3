#pragma once
// A game pad as the keyboard: the d-pad and the left stick hold the arrow keys, buttons A and
// B hold the space bar. Each pad is a source of its own (see InputSources), and only changes
// reach it, as key-down and key-up messages, so the game sees a press exactly as it would see
// a key's.

#include <cstdint>

#include "session/input_sources.h"

// One pad's reading.
struct PadReading {
    bool up = false, down = false, left = false, right = false;  // the d-pad
    bool south = false, east = false;                            // buttons A and B
    std::int16_t stickX = 0, stickY = 0;                         // the left stick, y down
};

// The stick must lean this far (of 32767) before it counts: resting sticks drift.
constexpr int kStickDeadZone = 12000;

// What a reading holds, as the five keys the game reads.
struct PadKeySet {
    bool up = false, down = false, left = false, right = false, fire = false;
};

// The game keys a pad's buttons, d-pad and stick hold now.
PadKeySet KeysOf(const PadReading& reading);

// One pad's keys, sent to the input as that pad's source.
class PadKeys {
  public:
    PadKeys(InputSources& input, int source) : input_(&input), source_(source) {}
    // Sends key-downs for keys the pad now holds and key-ups for keys it let go.
    void Apply(const PadKeySet& held);

  private:
    InputSources* input_;
    int source_;
    PadKeySet held_;
};
