/*
 * Turns one step's game state into a single JSON object on one line. DumpState writes the clocks,
 * scrolls, sounds, draw counts, player and options itself, then passes one shared JsonLine through
 * a helper per pool of objects; the order of those calls fixes the key order of the output. Every
 * float goes through AppendDumpFloat, so it prints with nine significant digits. Several pools
 * skip idle entries, so their elements carry their own slot and index numbers instead of relying
 * on array position.
 */
#include "sim/state_dump.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "game/enemies/enemy_groups.h"
#include "game/game.h"

// Exactly printf's "%.9g", done by to_chars (the same rules, far faster).
void AppendDumpFloat(std::string& out, float value) {
    // Nine significant digits in general form take at most about 15 characters, for example
    // -1.23456789e-38, so 32 bytes always suffice.
    char buffer[32];
    // Widening a float to double is exact, and general format with precision 9 follows the same
    // rules as %.9g.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 9);
    // to_chars writes no terminating null, so the text is appended by range up to result.ptr.
    out.append(buffer, result.ptr);
}

namespace {

// Builds one JSON line; floats as %.9g, which round-trips a 32-bit float.
class JsonLine {
  public:
    // Appends text verbatim, so the caller supplies all JSON punctuation; every method returns
    // *this so that calls chain.
    JsonLine& Raw(const char* text) {
        out_ += text;
        return *this;
    }
    JsonLine& Float(float value) {
        AppendDumpFloat(out_, value);
        return *this;
    }
    JsonLine& Int(long long value) {
        out_ += std::to_string(value);
        return *this;
    }
    // Only a quote or a backslash gets a preceding backslash, so a"b is written as "a\"b".
    JsonLine& String(const std::string& text) {
        out_ += '"';
        for (char c : text) {
            if (c == '"' || c == '\\') out_ += '\\';
            out_ += c;
        }
        out_ += '"';
        return *this;
    }
    // A comma before every element but the first of a list.
    JsonLine& Separator(bool& first) {
        if (!first) out_ += ',';
        first = false;
        return *this;
    }
    // Moves the text out, so it is called once, at the end.
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

// Writes [index, active, tick, launchX, launchY, [points]], where each point is [x, y, state,
// bend, aim, stepX, stepY]; every point is written, active or not.
void Laser(JsonLine& json, int index, const CurvingLaser& laser) {
    json.Raw("[").Int(index).Raw(",").Float(laser.active).Raw(",").Int(laser.tick).Raw(",");
    json.Float(laser.launchX).Raw(",").Float(laser.launchY).Raw(",[");
    bool first = true;
    for (const LaserPoint& p : laser.points) {
        json.Separator(first).Raw("[").Float(p.x).Raw(",").Float(p.y).Raw(",").Float(p.state);
        json.Raw(",").Float(p.bend).Raw(",").Float(p.aim).Raw(",").Float(p.stepX).Raw(",");
        json.Float(p.stepY).Raw("]");
    }
    json.Raw("]]");
}

// Has no leading comma because DumpState has already written "]," after the options; inactive
// shots are skipped, so each element starts with its pool and index.
void Shots(JsonLine& json, const Game& game) {
    json.Raw("\"shots\":[");
    bool first = true;
    for (int pool = 0; pool < kShotPools; ++pool) {
        for (int index = 0; index < kShotsPerPool; ++index) {
            const PlayerShot& shot = game.world.shotPools[pool].shots[index];
            if (shot.active == 0) continue;
            json.Separator(first).Raw("[").Int(pool).Raw(",").Int(index).Raw(",").Int(shot.active);
            json.Raw(",").Float(shot.x).Raw(",").Float(shot.y).Raw("]");
        }
    }
    json.Raw("]");
}

void Enemies(JsonLine& json, const Game& game) {
    json.Raw(",\"enemies\":[");
    bool first = true;
    // Every enemy is written, dead ones too, so an enemy's position in the array is its index.
    for (const Enemy& e : game.enemies) {
        json.Separator(first).Raw("[").Int(e.alive).Raw(",").Float(e.x).Raw(",").Float(e.y);
        json.Raw(",").Float(e.hit).Raw(",").Float(e.burstCounter).Raw(",").Float(e.flightStep);
        json.Raw(",").Float(e.heading).Raw("]");
    }
    json.Raw("]");
}

void Explosions(JsonLine& json, const Game& game) {
    json.Raw(",\"explosions\":[");
    bool first = true;
    for (const Explosion& e : game.explosions) {
        json.Separator(first).Raw("[").Int(e.framesLeft).Raw(",").Float(e.x).Raw(",").Float(e.y);
        json.Raw(",").Float(e.scale).Raw(",").Float(e.alpha).Raw("]");
    }
    json.Raw("]");
}

// All three keys are always present: lockOnLasers is filled only under LockOn and optionLasers
// only under ShotHit, otherwise each is an empty array. Enemy lasers start at kFirstLaserSlot, so
// each element carries its slot.
void Lasers(JsonLine& json, const Game& game, RuleSet rules) {
    json.Raw(",\"enemyLasers\":[");
    bool first = true;
    for (int slot = kFirstLaserSlot; slot < kEnemySlots; ++slot)
        Laser(json.Separator(first), slot, game.enemyLasers[slot]);
    json.Raw("],\"lockOnLasers\":[");
    first = true;
    if (rules == RuleSet::LockOn) {
        for (int slot = 0; slot < kEnemySlots; ++slot) {
            Laser(json.Separator(first), slot, game.lockOnLasers[slot]);
        }
    }
    json.Raw("],\"optionLasers\":[");
    first = true;
    if (rules == RuleSet::ShotHit) {
        for (int i = 0; i < kOptionCount; ++i)
            Laser(json.Separator(first), i, game.optionLasers[i]);
    }
    json.Raw("]");
}

void RingVolleys(JsonLine& json, const Game& game) {
    json.Raw(",\"ringVolleys\":[");
    bool first = true;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        for (int ring = 0; ring < kRingsPerSlot; ++ring) {
            for (int k = 0; k < kPelletsPerRing; ++k) {
                const EnemyShot& p = game.ringVolleys[slot][ring].pellets[k];
                if (p.active == 0.0f) continue;
                // The ring is written one-based while slot and pellet are zero-based, so ring 0
                // appears as 1.
                json.Separator(first).Raw("[").Int(slot).Raw(",").Int(ring + 1).Raw(",").Int(k);
                json.Raw(",").Float(p.x).Raw(",").Float(p.y).Raw("]");
            }
        }
    }
    json.Raw("]");
}

void SweepStreamRows(JsonLine& json, const Game& game) {
    json.Raw(",\"sweepStreams\":[");
    bool first = true;
    // Every slot gets a row even when no element is active, for example [3, emitIndex, []].
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        const SweepStreams& streams = game.sweepStreams[slot];
        json.Separator(first).Raw("[").Int(slot).Raw(",").Int(streams.emitIndex).Raw(",[");
        bool firstElement = true;
        for (int side = 0; side < 2; ++side) {
            // Side 0 is the left stream and side 1 the right.
            const EnemyShot* stream = side == 0 ? streams.left : streams.right;
            for (int k = 0; k < kStreamElements; ++k) {
                if (stream[k].active == 0.0f) continue;
                json.Separator(firstElement).Raw("[").Int(side).Raw(",").Int(k).Raw(",");
                json.Float(stream[k].x).Raw(",").Float(stream[k].y).Raw("]");
            }
        }
        json.Raw("]]");
    }
    json.Raw("]");
}

void Bolts(JsonLine& json, const Game& game) {
    json.Raw(",\"boltVolleys\":[");
    bool first = true;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        const BoltVolley& v = game.boltVolleys[slot];
        if (v.active == 0.0f) continue;
        json.Separator(first).Raw("[").Int(slot).Raw(",").Float(v.x).Raw(",").Float(v.y).Raw("]");
    }
    json.Raw("],\"boltFans\":[");
    first = true;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        for (int member = 0; member < kFanMembers; ++member) {
            for (int k = 0; k < kBoltsPerMember; ++k) {
                const EnemyShot& b = game.boltFans[slot][member].bolts[k];
                if (b.active == 0.0f) continue;
                json.Separator(first).Raw("[").Int(slot).Raw(",").Int(member).Raw(",").Int(k);
                json.Raw(",").Float(b.x).Raw(",").Float(b.y).Raw("]");
            }
        }
    }
    json.Raw("]");
}

void Bursts(JsonLine& json, const Game& game) {
    json.Raw(",\"bursts\":[");
    bool first = true;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        for (int j = 0; j < kBurstParticles; ++j) {
            const BurstParticle& p = game.bursts[slot][j];
            // A particle is skipped only if it is inactive and sits exactly at the parked
            // position; an inactive particle anywhere else is still written.
            if (p.active == 0.0f && p.x == parkedX && p.y == parkedY) continue;
            json.Separator(first).Raw("[").Int(slot).Raw(",").Int(j).Raw(",").Float(p.active);
            json.Raw(",").Float(p.x).Raw(",").Float(p.y).Raw(",").Float(p.vx).Raw(",");
            json.Float(p.vy).Raw(",").Float(p.age).Raw("]");
        }
    }
    json.Raw("]");
}

}  // namespace

std::string DumpState(const Game& game, long frame, RuleSet rules,
                      const std::vector<std::string>& sounds, const DrawCounts& draws) {
    const GameWorld& world = game.world;
    JsonLine json;
    json.Raw("{\"frame\":").Int(frame).Raw(",\"stageClock\":").Float(world.stageClock);
    json.Raw(",\"backLayerScroll\":").Float(world.backLayerScroll);
    json.Raw(",\"frontLayerScroll\":").Float(world.frontLayerScroll).Raw(",\"sounds\":[");
    bool first = true;
    for (const std::string& name : sounds) json.Separator(first).String(name);
    json.Raw("],\"draws\":{\"glowLines\":").Int(draws.glowLines).Raw(",\"bitmaps\":");
    json.Int(draws.bitmaps).Raw(",\"ellipses\":").Int(draws.ellipses).Raw(",\"texts\":");
    json.Int(draws.texts).Raw("},\"player\":[").Float(world.playerX).Raw(",");
    json.Float(world.playerY).Raw("],\"options\":[");
    first = true;
    for (const Option& option : world.options) {
        json.Separator(first).Raw("[").Float(option.x).Raw(",").Float(option.y).Raw("]");
    }
    // The "]," closes the options and also supplies the comma before Shots' key.
    json.Raw("],");
    Shots(json, game);
    Enemies(json, game);
    Explosions(json, game);
    Lasers(json, game, rules);
    RingVolleys(json, game);
    SweepStreamRows(json, game);
    Bolts(json, game);
    Bursts(json, game);
    // No newline is added; the caller ends the line.
    json.Raw("}");
    return json.Take();
}
