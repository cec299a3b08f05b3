#pragma once
// A new game for each test, keys up, recording stand-ins.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/frame_context.h"
#include "game/game.h"
#include "game/input/keyboard.h"
#include "game/stage/stage_frame.h"
#include "gfx/draw_list.h"
#include "sound/recording_sound_player.h"

class GameTest : public ::testing::Test {
  protected:
    // A new game, every key up. Tests that play several games call it again.
    void SetUp() override {
        game = NewGame();
        ClearKeys();
    }
    // One game step, recording what it draws and plays.
    void Step() {
        surface.Reset();
        sounds.Clear();
        const StepInput input = NextInput();
        FrameContext frame{*game, surface, sounds, rules, input};
        GameFrame(frame);
    }
    // Where the next step's keys come from: the fixture's own, unless a test feeds others.
    virtual StepInput NextInput() { return keys.Take(); }
    // Every key up, every latch open.
    void ClearKeys() {
        keys = KeyEdges{};
        game->keys = KeyLatches{};
    }
    void StepTo(float clock) {
        game->world.stageClock = clock;
        Step();
    }
    // The draws of one bitmap in the last step, in order.
    std::vector<DrawOp> BitmapDraws(BitmapId bitmap) const {
        std::vector<DrawOp> draws;
        for (const DrawOp& op : surface.Ops()) {
            if (op.kind == DrawOp::Kind::DrawBitmap && op.bitmap == bitmap) draws.push_back(op);
        }
        return draws;
    }
    int LiveShots(int pool) const {
        int live = 0;
        for (const PlayerShot& shot : game->world.shotPools[pool].shots) live += shot.active >= 1;
        return live;
    }

    std::unique_ptr<Game> game;
    KeyEdges keys;                          // pressed and released between steps, as a player would
    DrawList surface{GlowLines::AsPasses};  // what the last step drew, glow lines as passes
    RecordingSoundPlayer sounds;
    RuleSet rules = RuleSet::LockOn;
};
