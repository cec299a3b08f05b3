#pragma once
// A touch screen as a source of the game's keys. The fighter follows the first finger's drag,
// relative to where it went down, so the finger never hides the fighter: the arrows are held
// towards the place the drag leads to, and let go within half a step of it. While any finger
// is down the fire key is pressed and let go in turn, a volley every few steps, as a player
// tapping the space bar would fire.

#include <map>

#include "session/input_sources.h"

class TouchSteering {
  public:
    static constexpr int kSource = -2;  // the keys' source (the keyboard is -1, pads from 0)
    // The fire key is held this many steps, then let go as many.
    static constexpr int kFireHalfPeriod = 2;

    // A finger went down, moved or lifted, at a place in the field's coordinates.
    void Down(int finger, float x, float y, float fighterX, float fighterY);
    void Move(int finger, float x, float y);
    void Up(int finger);
    // Every finger lifted at once (the page lost the touch, a cancel).
    void Cancel();
    bool Active() const { return !fingers_.empty(); }

    // Before each step: the keys towards the drag's place from where the fighter is now, and
    // the fire key's turn.
    void Steer(InputSources& keys, float fighterX, float fighterY);

  private:
    struct Finger {
        float x, y;
    };
    void Hold(InputSources& keys, int code, bool held);

    std::map<int, Finger> fingers_;
    int steering_ = -1;                // the finger the fighter follows
    float targetX_ = 0, targetY_ = 0;  // where its drag leads the fighter
    float fromX_ = 0, fromY_ = 0;      // where it went down
    float fighterFromX_ = 0, fighterFromY_ = 0;
    int fireStep_ = 0;
};
