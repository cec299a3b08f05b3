#pragma once
// The world reset, which puts a game at the start of its first lap.

struct Game;

// Puts the world at the start of the first lap: every table reset, every element parked.
void ResetWorld(Game& game);

// The element passes skip blocks they last saw parked (writes from outside go through each
// table's Edit function, which keeps that right). This makes every pass look at every record
// again in the next step: the test that the shortcuts change nothing runs without them.
void ForgetParkedBlocks(Game& game);
