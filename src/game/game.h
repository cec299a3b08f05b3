#pragma once
// One game: every table the stage steps, the fire latch and the random generator. The stepping
// loop owns one and hands it to each step through the frame; tests and tools make as many as
// they need, each independent of the others.

#include <memory>

#include "game/enemies/bursts.h"
#include "game/enemies/enemy_table.h"
#include "game/enemies/explosions.h"
#include "game/enemies/lock_on.h"
#include "game/field_elements.h"
#include "game/game_random.h"
#include "game/input/keyboard.h"
#include "game/shot_hit/option_lasers.h"
#include "game/weapons/bolt_fans.h"
#include "game/weapons/bolt_volleys.h"
#include "game/weapons/enemy_lasers.h"
#include "game/weapons/ring_volleys.h"
#include "game/weapons/sweep_streams.h"
#include "game/world.h"

struct Game {
    GameWorld world;
    Enemy enemies[kEnemySlots];
    BurstTable bursts;
    Explosion explosions[kExplosionSlots];
    LockOnLaser lockOnLasers[kEnemySlots];
    OptionLaser optionLasers[kOptionCount];  // laser i belongs to option i + 1
    EnemyLaser enemyLasers[kEnemySlots];
    BoltVolley boltVolleys[kEnemySlots];
    BoltFanTable boltFans;
    RingVolleyTable ringVolleys;
    SweepStreamTable sweepStreams;
    KeyLatches keys;
    GameRandom random;
};

// A game at the start of its first lap: every table at zero, as at program start, then the
// world reset. The only way a game begins, for the window, the runner, the tools and the tests.
// On the heap: the tables are too large for a thread's stack.
std::unique_ptr<Game> NewGame();
