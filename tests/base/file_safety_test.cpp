#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_probe.h"
#include "base/part_file.h"
#include "base/terminal_text.h"

namespace {

// A folder of the test's own, removed at the end.
class Scratch : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/gryvel-base-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string dir_;
};

using SafeReading = Scratch;

// Nothing the game reads may hold it up or fill its memory: a named pipe without a writer, an
// endless device behind a link, a huge sparse file are each refused at once, with the reason.
TEST_F(SafeReading, OnlySmallRegularFilesAreReadAndNothingWaits) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", Path("zero").c_str()), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
    Write("empty", "");
    Write("small", "1 down left\n");
    const int sparse = open(Path("sparse").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(ftruncate(sparse, 1LL << 30), 0);
    close(sparse);
    struct Case {
        const char* name;
        const char* why;  // empty: read
        bool openable;    // a regular file to open, whatever its size
    } const cases[] = {
        {"pipe", "is a named pipe, not a file", false},
        {"zero", "is a character device, not a file", false},
        {"folder", "is a directory, not a file", false},
        {"empty", "is empty", false},
        {"missing", "No such file or directory", false},
        {"sparse", "is larger than 1 MB", true},
        {"small", "", true},
    };
    for (const Case& c : cases) {
        std::string text, why;
        const bool read = ReadSmallFile(Path(c.name), 1024 * 1024, text, why);
        EXPECT_EQ(read, *c.why == '\0') << c.name << ": " << why;
        EXPECT_EQ(why, c.why) << c.name;
        if (read) {
            EXPECT_EQ(text, "1 down left\n");
        }
        EXPECT_EQ(WhyUnreadable(Path(c.name)).empty(), c.openable) << c.name;
    }
}

TEST(TerminalSafe, ControlsAreEscapedAndOtherTextStays) {
    const struct {
        std::string text, safe;
    } cases[] = {
        {"fullscreen", "fullscreen"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"a\rb\nc\td\x7f", "a\\x0db\\x0ac\\x09d\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                                          // C1 CSI in UTF-8
        {"\xe7\x94\xbb\xe5\x83\x8f", "\xe7\x94\xbb\xe5\x83\x8f"},  // 画像
        {"\xff\xfe", "\\xff\\xfe"},                                // not UTF-8
        {"\xe7\x94", "\\xe7\\x94"},                                // cut short
        {std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.safe);
    EXPECT_EQ(TerminalSafe(std::string(100, 'x'), 4), "xxxx... (100 bytes)");
}

using PartFiles = Scratch;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file takes its name only when whole: never through a link standing there, with the
// umask's permissions, and the leftovers of a killed writer go while a running writer's stay.
TEST_F(PartFiles, AFileTakesItsNameOnlyWhenWholeAndNeverThroughALink) {
    Write("victim", "keep me");
    ASSERT_EQ(symlink(Path("victim").c_str(), Path("link").c_str()), 0);
    const mode_t old = umask(027);
    PartFile part;
    std::string why;
    ASSERT_TRUE(part.Create(Path("link"), why)) << why;
    umask(old);
    ASSERT_EQ(write(part.Descriptor(), "new", 3), 3);
    ASSERT_TRUE(part.Commit(why)) << why;
    EXPECT_EQ(Read(Path("victim")), "keep me");
    EXPECT_EQ(Read(Path("link")), "new");
    struct stat info {};
    ASSERT_EQ(lstat(Path("link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // Abandoned, nothing is left; a folder at the name is refused.
    PartFile abandoned;
    ASSERT_TRUE(abandoned.Create(Path("video.mp4"), why)) << why;
    const std::string partPath = abandoned.PartPath();
    abandoned.Abandon();
    EXPECT_NE(access(partPath.c_str(), F_OK), 0);
    ASSERT_EQ(mkdir(Path("taken").c_str(), 0755), 0);
    EXPECT_FALSE(abandoned.Create(Path("taken"), why));
    EXPECT_NE(why.find("is a directory"), std::string::npos) << why;

    // A name as long as the folder allows still has room for its part file.
    const std::string longName(251, 'v');
    PartFile longPart;
    ASSERT_TRUE(longPart.Create(Path(longName), why)) << why;
    ASSERT_TRUE(longPart.Commit(why)) << why;
    EXPECT_EQ(access(Path(longName).c_str(), F_OK), 0);

    // A killed writer's part file (unlocked) goes; a running writer's (locked) stays.
    Write("run.txt.Ab12Cd.part", "killed");
    PartFile running;
    ASSERT_TRUE(running.Create(Path("run.txt"), why)) << why;
    PartFile next;
    ASSERT_TRUE(next.Create(Path("run.txt"), why)) << why;
    EXPECT_NE(access(Path("run.txt.Ab12Cd.part").c_str(), F_OK), 0);
    EXPECT_EQ(access(running.PartPath().c_str(), F_OK), 0);
}

}  // namespace
