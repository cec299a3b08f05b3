/*
 * Tests the settings file. ParseSettings and FormatSettings round-trip the three fields, and
 * malformed text is rejected with a reason and without touching the target. LoadSettings and
 * ReadSettings fall back to the defaults for a missing, empty, oversized or non-regular path,
 * ReadSettings adding one single-line warning; SaveSettings makes the folders, leaves no .new
 * file, writes through a symlink and refuses anything but a regular file at its end. Each file
 * test works in its own mkdtemp folder, removed in TearDown, and the last runs two saving threads
 * against a reading one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"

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

    // Blank lines, # and ; comment lines, spaces around key and value and a trailing carriage
    // return are all accepted.
    ASSERT_TRUE(ParseSettings("\n# a comment\n; another\n[sound]\n  volume = 30  \r\n", read, why));
    EXPECT_EQ(read.volume, 30);
    EXPECT_FALSE(read.fullscreen);  // what the file leaves out is the default
    // A byte-order mark, as some editors start a UTF-8 file with.
    ASSERT_TRUE(ParseSettings("\xEF\xBB\xBF[sound]\nvolume = 20\n", read, why)) << why;
    EXPECT_EQ(read.volume, 20);

    // Each must be refused: fullscreen given as yes, a volume outside 0 to 100, with trailing text
    // or empty, an unclosed section header, a line without =, an unknown key, binary bytes, and a
    // byte-order mark cut short.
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
        "\xEF\xBB[sound]\n",  // half a byte-order mark
    };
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
        char pattern[] = "/tmp/gryvel-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_;
};

TEST_F(SettingsFileTest, SavedSettingsSurviveAndBadFilesFallBackToDefaults) {
    const std::string path = folder_ + "/config/gryvel/settings.ini";
    Settings missing = LoadSettings(path);  // no file yet: the defaults
    // The default volume is 100; the tests below use it to tell a fallback from a value actually
    // read.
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

    for (const char* text : {"", "fullscreen\n"}) {  // empty, then garbled
        std::ofstream(path) << text;
        const Settings fallback = LoadSettings(path);
        EXPECT_EQ(fallback.volume, 100);
        EXPECT_FALSE(fallback.fullscreen);
    }
}

TEST_F(SettingsFileTest, AnUnwritableFolderIsReportedAndLeavesTheOldFile) {
    // Root ignores the 0500 mode, so the save would succeed and the test could not hold.
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const std::string path = folder_ + "/settings.ini";
    Settings first;
    first.volume = 20;
    std::string why;
    ASSERT_TRUE(SaveSettings(path, first, why));
    // The folder loses its write permission; the failed save must leave the earlier file, volume
    // 20, readable.
    chmod(folder_.c_str(), 0500);
    Settings second;
    second.volume = 90;
    EXPECT_FALSE(SaveSettings(path, second, why));
    EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
    // Write permission comes back so TearDown can remove the folder.
    chmod(folder_.c_str(), 0700);
    EXPECT_EQ(LoadSettings(path).volume, 20);
}

// Whatever stands at the settings' path, the game starts at once with the defaults and one
// warning that says what it found.
TEST_F(SettingsFileTest, AnythingButASmallFileMeansTheDefaultsAndOneWarningSayingWhatItIs) {
    const std::string path = folder_ + "/settings.ini";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* warning;
    };
    // Nobody opens the fifo for writing, so the test would hang if ReadSettings opened it for a
    // blocking read.
    const Case cases[] = {
        {"a named pipe, which no one writes", [&] { mkfifo(path.c_str(), 0644); },
         "(it is a named pipe, not a file)"},
        {"a folder", [&] { mkdir(path.c_str(), 0755); }, "(it is a directory, not a file)"},
        {"a link to an endless device", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
         "(it is a character device, not a file)"},
        {"a 1 GB sparse file",
         [&] {
             std::ofstream(path) << "[sound]\nvolume = 10\n";
             // truncate extends the file to 1 GB with a hole, so it costs no disk space yet
             // reports a size far past the limit.
             ASSERT_EQ(truncate(path.c_str(), 1LL << 30), 0);
         },
         "(it is larger than 64 kB)"},
        {"one byte over the limit",
         [&] { std::ofstream(path) << std::string(kMaxSettingsBytes + 1, '#'); },
         "(it is larger than 64 kB)"},
        {"empty", [&] { std::ofstream(path).close(); }, "(it is empty)"},
        {"a key that is a terminal escape",
         [&] { std::ofstream(path) << "[sound]\n\x1b]0;owned\x07\x1b[2J = 1\n"; },
         "unknown setting sound.\\x1b]0;owned\\x07\\x1b[2J)"},
        {"missing", [] {}, "no settings in"},
    };
    for (const Case& c : cases) {
        // remove_all clears whatever the previous case left there, a fifo, folder or link,
        // removing a link itself rather than what it points to.
        std::filesystem::remove_all(path);
        c.make();
        std::string warning;
        const Settings read = ReadSettings(path, warning);
        EXPECT_EQ(read.volume, 100) << c.name;
        EXPECT_NE(warning.find(c.warning), std::string::npos) << c.name << ": " << warning;
        EXPECT_EQ(warning.find('\n'), std::string::npos) << c.name;
        // Every warning is a single line with no raw escape byte; the terminal-escape case expects
        // those bytes written out as the text \x1b and \x07 instead.
        EXPECT_EQ(warning.find('\x1b'), std::string::npos) << c.name;
    }
    // Right at the limit it is still read.
    std::filesystem::remove_all(path);
    // The padding is one # comment line, so only the file's size, not its content, could make this
    // read fail.
    std::ofstream(path) << "[sound]\nvolume = 10\n" << std::string(kMaxSettingsBytes - 21, '#');
    std::string warning;
    EXPECT_EQ(ReadSettings(path, warning).volume, 10) << warning;
}

// A dotfile manager's link stays a link: the file it leads to gets the new settings.
TEST_F(SettingsFileTest, ALinkedFileIsWrittenThroughItsLink) {
    mkdir((folder_ + "/dotfiles").c_str(), 0755);
    mkdir((folder_ + "/config").c_str(), 0755);
    const std::string target = folder_ + "/dotfiles/gryvel.ini";
    const std::string path = folder_ + "/config/settings.ini";
    std::ofstream(target) << "[sound]\nvolume = 30\n";
    // The link is relative, so it is resolved from the config folder and leads to
    // dotfiles/gryvel.ini.
    ASSERT_EQ(symlink("../dotfiles/gryvel.ini", path.c_str()), 0);
    Settings chosen;
    chosen.volume = 70;
    std::string why;
    ASSERT_TRUE(SaveSettings(path, chosen, why)) << why;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(LoadSettings(path).volume, 70);
    EXPECT_EQ(LoadSettings(target).volume, 70);
    // Something other than a file at the end of the path is the player's: refused, untouched.
    std::filesystem::remove(target);
    // The link now ends at a fifo; SaveSettings must refuse and leave it in place.
    mkfifo(target.c_str(), 0644);
    EXPECT_FALSE(SaveSettings(path, chosen, why));
    EXPECT_NE(why.find("named pipe"), std::string::npos) << why;
}

// Two games saving at once: every read sees one whole file, every save succeeds, and no
// temporary file is left behind.
TEST_F(SettingsFileTest, TwoWritersAtOnceNeverTearTheFile) {
    const std::string path = folder_ + "/settings.ini";
    std::atomic<int> failedSaves{0};
    std::atomic<bool> writing{true};
    // Each writer saves only its own volume, 300 times, so any whole file holds 20 or 90.
    auto writer = [&](int volume) {
        Settings settings;
        settings.volume = volume;
        std::string why;
        for (int i = 0; i < 300; ++i) {
            if (!SaveSettings(path, settings, why)) ++failedSaves;
        }
    };
    int reads = 0, torn = 0;
    std::thread first(writer, 20), second(writer, 90);
    std::thread reader([&] {
        while (writing) {
            std::string warning;
            const Settings read = ReadSettings(path, warning);
            ++reads;
            // A warning other than a missing file, or a clean read of any volume but 20 or 90,
            // counts as torn; only the "no settings" warning is tolerated.
            if (warning.find("no settings") == std::string::npos && !warning.empty()) ++torn;
            if (warning.empty() && read.volume != 20 && read.volume != 90) ++torn;
        }
    });
    first.join();
    second.join();
    // writing is cleared only after both writers have joined, so the reader keeps reading through
    // every save.
    writing = false;
    reader.join();
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "settings.ini");
    }
    EXPECT_EQ(files, 1);
}

}  // namespace
