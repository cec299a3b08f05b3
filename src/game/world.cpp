/*
 * Holds the one global GameWorld, zero-filled before any code runs.
 */
#include "game/world.h"

GameWorld gameWorld;
