#pragma once
// What the page's address asks for, read from its query string: the game to play (`play`, with
// `rules`, `density`, `keys` to replay a key script and `probe` for the tests' state in the
// title), or the test mode (any of `frames`, `density`, `rules`, `keys` without `play`; `time`
// draws every step and times them). Every value is checked before anything is fetched.

#include <string>
#include <string_view>

#include "game/lap.h"
#include "game/rule_set.h"

// The most steps the test mode runs: a hundred laps, well past any test, and a run that still
// ends in seconds rather than holding the page for hours.
inline constexpr long kMaxPageSteps = 100 * kLapSteps;

struct PageOptions {
    bool test = false;
    long frames = 0;       // the test mode's steps (a lap when not given)
    float density = 0.0f;  // 0: the page's own, from the device pixel ratio
    RuleSet rules = RuleSet::LockOn;
    std::string keys;    // a key script's path below the page; empty: none
    bool timed = false;  // test mode: every step drawn and timed
    bool probe = false;  // play: the steps, the fighter and the sounds in the title
};

// Reads `query` (the address's part after "?", with or without the "?"); false with a message
// naming the parameter and what it must be. Names the page does not know are passed over, as
// a web page does; a value it knows is taken only whole (a NUL or a broken %-escape in it is
// refused, never cut short).
bool ParsePageOptions(std::string_view query, PageOptions& options, std::string& error);
