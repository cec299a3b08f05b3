#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/screenshot.h"
#include "gfx/png_image.h"

namespace {

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/gryvel-shots-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        frame_.Resize(3, 2);
        frame_.pixels = {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0x123456u, 0xFFFFFFu};
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Name(const std::string& suffix) const {
        return folder_ + "/gryvel-20261212-101010" + suffix + ".png";
    }
    std::string folder_;
    FrameBuffer frame_;
};

TEST_F(ScreenshotTest, TheFramesPixelsUnderANewNameEachTime) {
    std::string path, why;
    ASSERT_TRUE(SaveScreenshot(frame_, folder_, "20261212-101010", path, why)) << why;
    EXPECT_EQ(path, Name(""));
    const DecodedImage image = DecodePng(path);
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    for (std::size_t i = 0; i < frame_.pixels.size(); ++i) {
        EXPECT_EQ(image.pixels[i], frame_.pixels[i] | 0xFF000000u) << i;
    }
    ASSERT_TRUE(SaveScreenshot(frame_, folder_, "20261212-101010", path, why));
    EXPECT_EQ(path, Name("-2"));  // the same second: a new name, the first kept
}

// Names that are taken are skipped, whatever holds them: a file is never overwritten, and a
// link, even a dangling one, never leads the PNG elsewhere.
TEST_F(ScreenshotTest, TakenNamesAndLinksAreSkippedNeverWrittenThrough) {
    const std::string elsewhere = folder_ + "/elsewhere.png";
    ASSERT_EQ(symlink(elsewhere.c_str(), Name("").c_str()), 0);  // dangling
    for (int n = 2; n <= 99; ++n) std::ofstream(Name("-" + std::to_string(n))) << "mine";
    std::string path, why;
    ASSERT_TRUE(SaveScreenshot(frame_, folder_, "20261212-101010", path, why)) << why;
    EXPECT_EQ(path, Name("-100"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    for (int n = 2; n <= 99; ++n) {
        std::ifstream in(Name("-" + std::to_string(n)));
        std::string text;
        in >> text;
        EXPECT_EQ(text, "mine") << n;
    }
}

TEST_F(ScreenshotTest, FailuresNameTheFileAndLeaveNothing) {
    std::string path, why;
    // A folder nobody may write to, not even root.
    EXPECT_FALSE(SaveScreenshot(frame_, "/proc", "20261212-101010", path, why));
    EXPECT_NE(why.find("/proc/gryvel-20261212-101010.png: "), std::string::npos) << why;
    EXPECT_FALSE(SaveScreenshot(frame_, "", "20261212-101010", path, why));
    EXPECT_NE(why.find("no pictures folder"), std::string::npos) << why;
}

// The writer copies the frame at the press and writes it on its own thread; a burst of presses
// beyond what it holds is refused with a reason, and nothing queued is lost.
TEST_F(ScreenshotTest, TheWriterKeepsEveryShotItTakesAndRefusesBeyondItsBound) {
    int taken = 0, refused = 0;
    {
        ScreenshotWriter writer(folder_);
        std::string why;
        EXPECT_FALSE(writer.Take(FrameBuffer{}, why));
        EXPECT_NE(why.find("no frame"), std::string::npos);
        FrameBuffer big;
        big.Resize(1200, 1440);
        for (int i = 0; i < 20; ++i) {
            if (writer.Take(big, why)) {
                ++taken;
            } else {
                ++refused;
                EXPECT_NE(why.find("still writing"), std::string::npos) << why;
            }
        }
        big.pixels.assign(big.pixels.size(), 0xFFFFFFu);  // the copies are the writer's own
    }                                                     // the destructor writes what is queued
    EXPECT_GE(taken, ScreenshotWriter::kMaxWaiting);
    EXPECT_GT(refused, 0);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        ++files;
        const DecodedImage image = DecodePng(entry.path());
        EXPECT_EQ(image.pixels[0], 0xFF000000u) << entry.path();
    }
    EXPECT_EQ(files, taken);
}

}  // namespace
