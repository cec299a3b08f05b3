#include <gtest/gtest.h>

#include <string>

#include "assetgen/povray.h"

namespace {

// A failed render is explained by the end of POV-Ray's log, however many lines it has.
TEST(PovrayLog, TheTailOfAnyLogIsItsLastLinesThatSaySomething) {
    std::string log;
    for (int lines = 0; lines <= 10; ++lines) {
        std::string want;
        for (int line = std::max(1, lines - 7); line <= lines; ++line) {
            want += "line " + std::to_string(line) + "\n";
        }
        if (lines == 0) want = "(its log is empty)\n";
        EXPECT_EQ(LogTail(log, 8), want) << lines << " lines";
        // Without the last newline, and with blank lines among them, the same.
        if (!log.empty()) {
            EXPECT_EQ(LogTail("\n" + log.substr(0, log.size() - 1), 8), want) << lines;
        }
        log += "line " + std::to_string(lines + 1) + "\n\n";
    }
}

}  // namespace
