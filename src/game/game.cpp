#include "game/game.h"

#include "game/stage/reset.h"

std::unique_ptr<Game> NewGame() {
    auto game = std::make_unique<Game>();  // value-initialised: every table zero
    ResetWorld(*game);
    return game;
}
