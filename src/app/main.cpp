// gryvel: a vertical-scrolling shoot-'em-up. Built twice: gryvel plays the lock-on rules,
// gryvel-shothit the shot-hit rules. The command line knows --help, --version, --fullscreen and
// --windowed, and ignores anything else.

#include "app/game_app.h"
#include "base/standard_descriptors.h"

int main(int argc, char** argv) {
    // Before anything opens a file or a pipe: a closed standard error must not become the
    // stop-signal watcher's pipe, where the first warning would read as a stop signal.
    KeepStandardDescriptorsOpen();
#if defined(GRYVEL_SHOT_HIT_RULES)
    return GameMain(RuleSet::ShotHit, argc, argv);
#else
    return GameMain(RuleSet::LockOn, argc, argv);
#endif
}
