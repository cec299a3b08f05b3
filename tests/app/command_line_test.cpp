/*
 * Checks ParseCommandLine and HelpText: arguments it does not know are passed over, the flags set
 * their fields, the later of --fullscreen and --windowed decides, and each rule set's help starts
 * with its own program name and describes only its own rules.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

TEST(CommandLine, KnowsItsOptionsAndIgnoresEverythingElse) {
    const char* plain[] = {"gryvel", "--some-launcher-flag", "file.txt"};
    const CommandLine none = ParseCommandLine(3, plain);
    EXPECT_FALSE(none.help);
    EXPECT_FALSE(none.version);
    EXPECT_EQ(none.fullscreen, -1);
    const char* chosen[] = {"gryvel", "--fullscreen", "--version", "--windowed"};
    const CommandLine options = ParseCommandLine(4, chosen);
    EXPECT_TRUE(options.version);
    EXPECT_EQ(options.fullscreen, 0);  // the last one given wins
    const char* help[] = {"gryvel", "-h"};
    EXPECT_TRUE(ParseCommandLine(2, help).help);
    // The options count for one run: the help says so; each program's says what its rules do.
    EXPECT_NE(HelpText(RuleSet::LockOn).find("--fullscreen   play this run in fullscreen"),
              std::string::npos);
    // rfind with a start position of 0 can only match at the very front, so comparing its result
    // to 0 tests that the help begins with this usage line.
    EXPECT_EQ(HelpText(RuleSet::LockOn).rfind("Usage: gryvel ", 0), 0u);
    EXPECT_NE(HelpText(RuleSet::LockOn).find("homing lasers"), std::string::npos);
    EXPECT_EQ(HelpText(RuleSet::ShotHit).rfind("Usage: gryvel-shothit ", 0), 0u);
    EXPECT_EQ(HelpText(RuleSet::ShotHit).find("homing lasers"), std::string::npos);
    EXPECT_NE(HelpText(RuleSet::ShotHit).find("shots destroy the enemies"), std::string::npos);
}

}  // namespace
