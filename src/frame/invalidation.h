#pragma once
// Invalidations pile up into one pending paint, as a window system's update region does: a
// late main thread slows the game and never runs extra steps.

class Invalidation {
  public:
    void Invalidate() { pending_ = true; }
    // True once for any number of invalidations since the last call.
    bool TakePending() {
        const bool pending = pending_;
        pending_ = false;
        return pending;
    }

  private:
    bool pending_ = false;
};
