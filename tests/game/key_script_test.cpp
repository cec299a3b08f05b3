#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/input/key_script.h"
#include "game/input/keyboard.h"

namespace {

TEST(KeyScript, ParsesEventsInFrameOrderKeepingFileOrderWithinAFrame) {
    std::istringstream script(
        "# fire and move\n"
        "\n"
        "10 down space\n"
        "3 down left\r\n"
        "10 up left\n"
        "  # indented comment\n"
        "10 down up\n");
    std::vector<KeyEvent> events;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(script, "keys", events, error)) << error;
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
        std::istringstream script(std::string("1 down left\n") + line + "\n");
        std::vector<KeyEvent> events;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(script, "keys.txt", events, error)) << line;
        EXPECT_NE(error.find("keys.txt:2"), std::string::npos) << error;
    }
}

TEST(KeyScript, AByteOrderMarkIsSkippedAndHostileLinesAreQuotedShortAndVisible) {
    std::vector<KeyEvent> events;
    std::string error;
    std::istringstream marked(
        "\xEF\xBB\xBF"
        "4 down right\n");
    ASSERT_TRUE(ParseKeyScript(marked, "keys", events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, kVkRight);

    std::istringstream withNul(std::string("5 down\0 left\n", 14));
    EXPECT_FALSE(ParseKeyScript(withNul, "keys", events, error));
    EXPECT_NE(error.find("'5 down\\x00 left'"), std::string::npos) << error;

    std::istringstream huge(std::string(1000000, '7') + "\n");
    EXPECT_FALSE(ParseKeyScript(huge, "keys", events, error));
    EXPECT_LT(error.size(), 200u);
    EXPECT_NE(error.find("(1000000 bytes)"), std::string::npos) << error;
}

}  // namespace
