#pragma once
// The game's one random generator: integers 0..32767, never seeded, so every game repeats the
// same bursts. It is the classic C-runtime generator; glibc's rand() has another range.

#include <cstdint>

class GameRandom {
  public:
    // The next draw. Take each draw in its own statement: the order of draws is part of the game.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

  private:
    std::uint32_t state_ = 1;
};
