/*
 * Tests the key script reader and the rule check on recordings. A script line holds a frame,
 * "down" or "up" and a key name, and '#' comments and blank lines are skipped. ParseKeyScript
 * fills a KeyScript and returns false with a message that names the file and line. A recording
 * built from KeyScriptHeader and KeyScriptFooter also carries its rule set and step count.
 * RulesMismatch compares those with the rules a player runs and words its refusal for that player.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/input/key_script.h"
#include "game/input/keyboard.h"

namespace {

// The events come back sorted by frame, with ties kept in file order: frame 3's left first, then
// the three frame-10 lines as written (space down, left up, up down). The CRLF ending and the
// indented comment must not upset the parse.
TEST(KeyScript, ParsesEventsInFrameOrderKeepingFileOrderWithinAFrame) {
    std::istringstream script(
        "# fire and move\n"
        "\n"
        "10 down space\n"
        "3 down left\r\n"
        "10 up left\n"
        "  # indented comment\n"
        "10 down up\n");
    KeyScript parsed;
    std::string error;
    // The error is streamed so that a failed parse shows the reader's own message.
    ASSERT_TRUE(ParseKeyScript(script, "keys", parsed, error)) << error;
    const std::vector<KeyEvent>& events = parsed.events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[0].code, kVkLeft);
    EXPECT_EQ(events[1].code, kVkSpace);
    EXPECT_TRUE(events[1].down);
    EXPECT_EQ(events[2].code, kVkLeft);
    EXPECT_FALSE(events[2].down);
    EXPECT_EQ(events[3].code, kVkUp);
}

TEST(KeyScript, MalformedLinesAreNamed) {
    for (const char* line : {"x down left", "5 press left", "5 down enter", "5 down", "-1 up left",
                             "5 down left extra"}) {
        // Each bad line follows one good line, so the error must point at "keys.txt:2". The cases
        // are a non-numeric frame, an unknown action, an unknown key name, a missing key, a
        // negative frame and a trailing token.
        std::istringstream script(std::string("1 down left\n") + line + "\n");
        KeyScript parsed;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(script, "keys.txt", parsed, error)) << line;
        EXPECT_NE(error.find("keys.txt:2"), std::string::npos) << error;
    }
}

TEST(KeyScript, AByteOrderMarkIsSkippedAndHostileLinesAreQuotedShortAndVisible) {
    KeyScript parsed;
    std::string error;
    std::istringstream marked(
        "\xEF\xBB\xBF"
        "4 down right\n");
    ASSERT_TRUE(ParseKeyScript(marked, "keys", parsed, error)) << error;
    ASSERT_EQ(parsed.events.size(), 1u);
    EXPECT_EQ(parsed.events[0].code, kVkRight);

    // The length 13 is given explicitly so the embedded NUL stays in the string; the error must
    // quote the line with the NUL written as \x00.
    std::istringstream withNul(std::string("5 down\0 left\n", 13));
    EXPECT_FALSE(ParseKeyScript(withNul, "keys", parsed, error));
    EXPECT_NE(error.find("'5 down\\x00 left'"), std::string::npos) << error;

    // For a line of a million digits, the message must stay under 200 characters while still
    // giving the line's full length in bytes.
    std::istringstream huge(std::string(1000000, '7') + "\n");
    EXPECT_FALSE(ParseKeyScript(huge, "keys", parsed, error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("(1000000 bytes)"), std::string::npos) << error;
}

// A recording names its rule set on its first line and its length on its last; a replay under
// the other rules is refused with the program that plays it.
TEST(KeyScript, ARecordingSaysItsRulesAndLengthAndIsReplayedOnlyUnderThem) {
    // The header and footer wrap a single event line, and the parse must recover the rule name and
    // the step count 222 from them.
    std::istringstream recording(KeyScriptHeader(RuleSet::ShotHit) + "0 down up\n" +
                                 KeyScriptFooter(222));
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(recording, "run.txt", script, error)) << error;
    EXPECT_EQ(script.rules, "shothit");
    EXPECT_EQ(script.steps, 222);
    EXPECT_EQ(script.events.size(), 1u);
    // An empty string means the script may play. When the rules differ, the wording depends on the
    // ScriptPlayer: Window names the other program, Runner a --rules flag and Page a rules=
    // setting.
    EXPECT_EQ(RulesMismatch(script, "run.txt", RuleSet::ShotHit, ScriptPlayer::Window), "");
    EXPECT_EQ(RulesMismatch(script, "run.txt", RuleSet::LockOn, ScriptPlayer::Window),
              "run.txt was recorded under the shothit rules: replay it with gryvel-shothit "
              "--replay run.txt");
    EXPECT_EQ(RulesMismatch(script, "run.txt", RuleSet::LockOn, ScriptPlayer::Runner),
              "run.txt was recorded under the shothit rules: run it with --rules shothit");
    EXPECT_EQ(RulesMismatch(script, "run.txt", RuleSet::LockOn, ScriptPlayer::Page),
              "run.txt was recorded under the shothit rules: play it with rules=shothit");

    // A script by hand names neither and plays under both rule sets.
    std::istringstream byHand("# weave\n0 down left\n");
    // With no header or footer, rules stays empty and steps is -1, and the check lets the script
    // play.
    KeyScript plain;
    ASSERT_TRUE(ParseKeyScript(byHand, "keys", plain, error)) << error;
    EXPECT_EQ(plain.rules, "");
    EXPECT_EQ(plain.steps, -1);
    EXPECT_EQ(RulesMismatch(plain, "keys", RuleSet::LockOn, ScriptPlayer::Window), "");
}

}  // namespace
