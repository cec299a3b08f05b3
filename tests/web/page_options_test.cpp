/*
 * Checks the web page's readers: ParsePageOptions turns a query string into PageOptions or refuses
 * it with a reason, PageDensityFor picks the density for a device pixel ratio, and PageKeyNamed
 * maps a browser key name to a game key code, a session command or fullscreen. A refused query
 * leaves the options it was given unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/input/keyboard.h"
#include "web/page_densities.h"
#include "web/page_keys.h"
#include "web/page_options.h"

namespace {

// What an address asks of the page, and the addresses it must refuse before fetching anything.
TEST(PageOptions, AnAddressIsReadWholeOrRefusedWithItsReason) {
    PageOptions options;
    std::string error;
    ASSERT_TRUE(
        ParsePageOptions("?frames=701&density=2&rules=shothit&keys=a/k.txt&time", options, error))
        << error;
    EXPECT_TRUE(options.test);
    EXPECT_EQ(options.frames, 701);
    EXPECT_EQ(options.density, 2.0f);
    EXPECT_EQ(options.rules, RuleSet::ShotHit);
    EXPECT_EQ(options.keys, "a/k.txt");
    EXPECT_TRUE(options.timed);

    // The same options are parsed again, and fields this query leaves out do not keep earlier
    // values: the density of 2 returns to 0. An unknown parameter such as utm_source is passed
    // over, and %20 in a value becomes a space.
    ASSERT_TRUE(ParsePageOptions("play&probe&utm_source=x&keys=k%20one.txt", options, error));
    EXPECT_FALSE(options.test);  // play, whatever else it names
    EXPECT_TRUE(options.probe);
    EXPECT_EQ(options.keys, "k one.txt");
    EXPECT_EQ(options.density, 0.0f);  // the page's own

    // 4294967996 is 2^32 + 700, so it must be refused for its size and not read as 700 after a
    // 32-bit wrap. %00 is decoded before the check and shown escaped in the message. keys refuses
    // a path that climbs out, starts at the root, has an empty part, names a scheme or holds a
    // control character.
    const struct {
        const char* query;
        const char* says;
    } refused[] = {
        {"frames=4294967996", "frames must be a whole number from 1 to 1430000, not '4294967996'"},
        {"frames=1.9", "frames must be"},
        {"frames=0", "frames must be"},
        {"frames=-5", "frames must be"},
        {"frames=", "frames must be"},
        {"frames=1e3", "frames must be"},
        {"density=1000", "density must be 1, 1.5 or 2, not '1000'"},
        {"density=1.2", "density must be"},
        {"density=.", "density must be"},
        {"rules=lockon%00x", "rules must be lockon or shothit, not 'lockon\\x00x'"},
        {"rules=LockOn", "rules must be"},
        {"keys=../secret", "keys must name a file below the page"},
        {"keys=/etc/passwd", "keys must name a file below the page"},
        {"keys=a//b", "keys must name a file below the page"},
        {"keys=http://x/k.txt", "keys must name a file below the page"},
        {"keys=k%0a.txt", "keys must name a file below the page"},
        {"keys=%ZZ", "broken %-escape"},
        {"frames=%4", "broken %-escape"},
    };
    for (const auto& query : refused) {
        PageOptions kept;
        // 5 is a value none of these queries names, so any write made before the refusal would
        // show.
        kept.frames = 5;
        EXPECT_FALSE(ParsePageOptions(query.query, kept, error)) << query.query;
        EXPECT_NE(error.find(query.says), std::string::npos) << query.query << ": " << error;
        EXPECT_EQ(kept.frames, 5) << query.query;  // nothing half read
    }
}

// The density is the largest of 1, 1.5 and 2 not above the ratio; any ratio below 1, 0 included,
// gives 1.
TEST(PageDensities, TheDevicePixelRatioGivesTheDensestAtOrBelowIt) {
    const struct {
        double ratio;
        float density;
    } cases[] = {{0.5, 1.0f},  {1.0, 1.0f}, {1.25, 1.0f}, {1.5, 1.5f},
                 {1.99, 1.5f}, {2.0, 2.0f}, {3.0, 2.0f},  {0.0, 1.0f}};
    for (const auto& each : cases)
        EXPECT_EQ(PageDensityFor(each.ratio), each.density) << each.ratio;
}

// The browser's key names: the game's five keys, the commands in either case, nothing else.
TEST(PageKeys, TheBrowsersKeyNamesGiveTheGamesKeysAndCommands) {
    const struct {
        const char* name;
        int code;
        bool command;
        SessionCommand what;
    } cases[] = {
        {"ArrowLeft", kVkLeft, false, {}},
        {"ArrowUp", kVkUp, false, {}},
        {"ArrowRight", kVkRight, false, {}},
        {"ArrowDown", kVkDown, false, {}},
        {" ", kVkSpace, false, {}},
        {"p", -1, true, SessionCommand::Pause},
        {"P", -1, true, SessionCommand::Pause},
        {"Escape", -1, true, SessionCommand::Pause},
        {"m", -1, true, SessionCommand::Mute},
        {"-", -1, true, SessionCommand::VolumeDown},
        {"+", -1, true, SessionCommand::VolumeUp},
        {"=", -1, true, SessionCommand::VolumeUp},
        {"Left", -1, false, {}},
        {"Spacebar ", -1, false, {}},
        {"F5", -1, false, {}},
        {"", -1, false, {}},
    };
    // Names match exactly: Left, Spacebar with a trailing space, F5 and the empty name give code
    // -1 and no command, while p, P and Escape all pause.
    for (const auto& key : cases) {
        const PageKey found = PageKeyNamed(key.name);
        EXPECT_EQ(found.code, key.code) << "'" << key.name << "'";
        EXPECT_EQ(found.command, key.command) << "'" << key.name << "'";
        // what is compared only for commands, since it means nothing for a game key.
        if (key.command) {
            EXPECT_EQ(found.what, key.what) << key.name;
        }
        EXPECT_FALSE(found.fullscreen) << key.name;
    }
    // The fullscreen keys are flagged apart from the session commands, with command left false.
    for (const char* fullscreen : {"f", "F", "F11"}) {
        EXPECT_TRUE(PageKeyNamed(fullscreen).fullscreen) << fullscreen;
        EXPECT_FALSE(PageKeyNamed(fullscreen).command) << fullscreen;
    }
}

}  // namespace
