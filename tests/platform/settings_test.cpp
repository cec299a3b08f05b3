/*
 * Tests reading and writing the settings text and file, the command-line parser and screenshot
 * saving. Parsing must round-trip what formatting writes and reject each garbled input without
 * touching its output. Loading falls back to defaults when the file is missing or bad. A save
 * makes missing folders and leaves no ".new" file, and a failed save leaves the old file readable.
 * Screenshots must decode back to the frame's pixels under unique names in a temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/command_line.h"
#include "app/screenshot.h"
#include "app/settings.h"
#include "gfx/png_image.h"

namespace {

TEST(Settings, ParsesWhatItWritesAndRejectsGarbledFiles) {
    Settings chosen;
    chosen.fullscreen = true;
    chosen.volume = 70;
    chosen.muted = true;
    Settings read;
    std::string why;
    ASSERT_TRUE(ParseSettings(FormatSettings(chosen), read, why)) << why;
    EXPECT_TRUE(read.fullscreen);
    EXPECT_EQ(read.volume, 70);
    EXPECT_TRUE(read.muted);

    // Blank lines, "#" and ";" comment lines, spaces around the key and value, and a CRLF ending
    // are all accepted.
    ASSERT_TRUE(ParseSettings("\n# a comment\n; another\n[sound]\n  volume = 30  \r\n", read, why));
    EXPECT_EQ(read.volume, 30);
    EXPECT_FALSE(read.fullscreen);  // what the file leaves out is the default

    const char* garbled[] = {
        "[display]\nfullscreen = yes\n",
        "[sound]\nvolume = 101\n",
        "[sound]\nvolume = -5\n",
        "[sound]\nvolume = 5x\n",
        "[sound]\nvolume =\n",
        "[sound\nvolume = 5\n",
        "volume 5\n",
        "[display]\ncolour = red\n",
        "\x89PNG\r\n\x1a\n",
    };
    // Each garbled text must fail, leave the volume at 40 so nothing is half applied, and give a
    // reason.
    for (const char* text : garbled) {
        Settings untouched;
        untouched.volume = 40;
        EXPECT_FALSE(ParseSettings(text, untouched, why)) << text;
        EXPECT_EQ(untouched.volume, 40) << text;  // nothing half read
        EXPECT_FALSE(why.empty());
    }
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place with a unique name, so the pattern has to
        // be a writable array, not a literal pointer.
        char pattern[] = "/tmp/gryvel-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_;
};

TEST_F(SettingsFileTest, SavedSettingsSurviveAndBadFilesFallBackToDefaults) {
    // Both "config" and "gryvel" are missing at first, so the save has to create them.
    const std::string path = folder_ + "/config/gryvel/settings.ini";
    Settings missing = LoadSettings(path);  // no file yet: the defaults
    EXPECT_EQ(missing.volume, 100);
    Settings chosen;
    chosen.volume = 60;
    chosen.fullscreen = true;
    std::string why;
    ASSERT_TRUE(SaveSettings(path, chosen, why)) << why;  // makes the folders
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);  // no temporary file left
    const Settings read = LoadSettings(path);
    EXPECT_EQ(read.volume, 60);
    EXPECT_TRUE(read.fullscreen);

    // An empty file and a line without "=" both make the load return the defaults.
    for (const char* text : {"", "fullscreen\n"}) {  // empty, then garbled
        std::ofstream(path) << text;
        const Settings fallback = LoadSettings(path);
        EXPECT_EQ(fallback.volume, 100);
        EXPECT_FALSE(fallback.fullscreen);
    }
}

TEST_F(SettingsFileTest, AnUnwritableFolderIsReportedAndLeavesTheOldFile) {
    // Root ignores permission bits, so the read-only folder below would not stop its save.
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const std::string path = folder_ + "/settings.ini";
    Settings first;
    first.volume = 20;
    std::string why;
    ASSERT_TRUE(SaveSettings(path, first, why));
    // Mode 0500 leaves the owner read and search but no write, so the save cannot create a file in
    // the folder; 0700 restores write so the load and TearDown's removal work.
    chmod(folder_.c_str(), 0500);
    Settings second;
    second.volume = 90;
    EXPECT_FALSE(SaveSettings(path, second, why));
    EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
    chmod(folder_.c_str(), 0700);
    EXPECT_EQ(LoadSettings(path).volume, 20);
}

TEST(CommandLine, KnowsItsOptionsAndIgnoresEverythingElse) {
    const char* plain[] = {"gryvel", "--some-launcher-flag", "file.txt"};
    // Arguments the parser does not know are skipped, not reported.
    const CommandLine none = ParseCommandLine(3, plain);
    EXPECT_FALSE(none.help);
    EXPECT_FALSE(none.version);
    // -1 means neither --fullscreen nor --windowed was given.
    EXPECT_EQ(none.fullscreen, -1);
    const char* chosen[] = {"gryvel", "--fullscreen", "--version", "--windowed"};
    const CommandLine options = ParseCommandLine(4, chosen);
    EXPECT_TRUE(options.version);
    EXPECT_EQ(options.fullscreen, 0);  // the last one given wins
    const char* help[] = {"gryvel", "-h"};
    EXPECT_TRUE(ParseCommandLine(2, help).help);
    EXPECT_NE(HelpText("gryvel").find("--fullscreen"), std::string::npos);
}

}  // namespace

namespace {

// Reuses SettingsFileTest only for its temporary folder and its removal.
TEST_F(SettingsFileTest, ScreenshotsAreTheFramesPixelsAndFailuresSayWhy) {
    FrameBuffer frame;
    frame.Resize(3, 2);
    // A 3 by 2 frame has six row-major pixels with no alpha byte; the decoded PNG must return each
    // one with its alpha set to 0xFF.
    frame.pixels = {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0x123456u, 0xFFFFFFu};
    std::string path, why;
    ASSERT_TRUE(SaveScreenshot(frame, folder_, path, why)) << why;
    // rfind with a start of 0 only matches at the beginning, so this checks that the path starts
    // with the folder and "gryvel-".
    EXPECT_EQ(path.rfind(folder_ + "/gryvel-", 0), 0u) << path;
    const DecodedImage image = DecodePng(path);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        EXPECT_EQ(image.pixels[i], frame.pixels[i] | 0xFF000000u) << i;
    }
    std::string second;
    ASSERT_TRUE(SaveScreenshot(frame, folder_, second, why));
    // Two saves within the same second must not share a name or overwrite the first file.
    EXPECT_NE(second, path);  // the same second: a new name, the first kept
    // A folder nobody may write to, not even root: one reason, no file.
    EXPECT_FALSE(SaveScreenshot(frame, "/proc", path, why));
    EXPECT_FALSE(why.empty());
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

}  // namespace
