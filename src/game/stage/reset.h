#pragma once
// The one reset of every game table, run once at start-up.

// Puts the world at the start of the first lap: every table reset, every element parked.
void ResetWorld();

// Every table back to all zero and the random generator to its first draw, as at program
// start. The game never does this; the runner's benchmark and the tests run several games in
// one process.
void ZeroAllTables();

// The element passes skip blocks they last saw parked (writes from outside go through each
// table's Edit function, which keeps that right). This makes every pass look at every record
// again in the next step: the test that the shortcuts change nothing runs without them.
void ForgetParkedBlocks();
