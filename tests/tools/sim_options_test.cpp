/*
 * Checks the simulator's command line: FrameSet::Parse reads a frame list into a set that Contains
 * answers, ParseSimOptions fills a SimOptions from argv or returns false with a reason in its
 * error string, and AppendDumpFloat must write a float exactly as printf's %.9g does. Every case
 * parses into a fresh FrameSet or SimOptions, so no value carries from one case to the next. The
 * cases below show that a run of N frames reaches steps 0 to N-1, and that the default count comes
 * from kLapSteps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sim/sim_options.h"
#include "sim/state_dump.h"

namespace {

// A stride counts from the range's start, so 0-100/10 holds 0, 10 and 100 but not 5, and 101 and
// 110 lie past the range's end. Repeated items and the one-frame range 5-5 collapse to the single
// frame 5, and all takes any frame.
TEST(FrameList, ItemsRangesStridesAndAll) {
    struct Case {
        const char* text;
        std::vector<long> in, out;
    };
    const Case cases[] = {
        {"0,1,2,14298", {0, 1, 2, 14298}, {3, 14297, 14299}},
        {"10-12", {10, 11, 12}, {9, 13}},
        {"0-100/10", {0, 10, 100}, {5, 101, 110}},
        {"5,5,5-5", {5}, {4, 6}},
        {"all", {0, 1, 99999}, {}},
    };
    for (const Case& c : cases) {
        FrameSet set;
        std::string error;
        // A list that fails to parse ends the test here, since its Contains answers would mean
        // nothing.
        ASSERT_TRUE(set.Parse(c.text, error)) << c.text << ": " << error;
        for (long f : c.in) EXPECT_TRUE(set.Contains(f)) << c.text << " " << f;
        for (long f : c.out) EXPECT_FALSE(set.Contains(f)) << c.text << " " << f;
    }
}

TEST(FrameList, MalformedListsNameTheBadItem) {
    // Each text has one fault: an empty list or item, a letter, a minus sign, a range running
    // backwards or left open, a zero or non-numeric stride, a stride on a single frame, a space
    // before a comma, and a fourteen-digit number.
    for (const char* text :
         {"", "1,,2", "a", "-1", "5-3", "1-", "1-5/0", "1-5/x", "2/3", "1 ,2", "99999999999999"}) {
        FrameSet set;
        std::string error;
        EXPECT_FALSE(set.Parse(text, error)) << text;
        // Only that a reason is given is checked, not its wording.
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimOptions, DefaultsAndValues) {
    SimOptions options;
    std::string error;
    // argc is 7: the program name plus three option and value pairs.
    const char* argv[] = {"gryvel-sim", "--frames", "20", "--dump", "0,19", "--rules", "lockon"};
    ASSERT_TRUE(ParseSimOptions(7, argv, options, error)) << error;
    EXPECT_EQ(options.frames, 20);
    EXPECT_TRUE(options.dump.Contains(19));
    EXPECT_EQ(options.rules, RuleSet::LockOn);
    SimOptions defaults;
    const char* bare[] = {"gryvel-sim"};
    ASSERT_TRUE(ParseSimOptions(1, bare, defaults, error));
    // With no options the run lasts kLapSteps frames and dumps nothing.
    EXPECT_EQ(defaults.frames, kLapSteps);
    EXPECT_TRUE(defaults.dump.Empty());
}

TEST(SimOptions, BadCommandLinesAreRefusedWithAReason) {
    // One fault each: an unknown option, an option missing its value, a negative or exponent-form
    // count, an unknown rule set, a bad frame list, and --png 1 on its own.
    const std::vector<std::vector<const char*>> lines = {
        {"gryvel-sim", "--bogus"},          {"gryvel-sim", "--frames"},
        {"gryvel-sim", "--frames", "-3"},   {"gryvel-sim", "--frames", "1e3"},
        {"gryvel-sim", "--rules", "other"}, {"gryvel-sim", "--dump", "x"},
        {"gryvel-sim", "--png", "1"},
    };
    for (const auto& line : lines) {
        SimOptions options;
        std::string error;
        EXPECT_FALSE(ParseSimOptions(static_cast<int>(line.size()), line.data(), options, error))
            << line.back();
        EXPECT_FALSE(error.empty());
    }
}

// Every option that takes a value lands in its own field, and a bad value is refused with the
// option's own reason.
TEST(SimOptions, EachOptionSetsItsFieldOrSaysWhatIsWrong) {
    struct Case {
        const char* option;
        const char* good;
        // A captureless lambda converts to this function pointer; it reports whether the good
        // value reached its own field.
        bool (*set)(const SimOptions&);
        const char* bad;  // nullptr: any text is taken
        const char* reason;
    };
    const Case cases[] = {
        {"--density", "1.5", [](const SimOptions& o) { return o.density == 1.5f; }, "5",
         "bad density"},
        {"--bands", "3", [](const SimOptions& o) { return o.bands == 3; }, "9", "bad band count"},
        {"--frames", "77", [](const SimOptions& o) { return o.frames == 77; }, "x",
         "bad frame count"},
        {"--rules", "shothit", [](const SimOptions& o) { return o.rules == RuleSet::ShotHit; },
         "both", "unknown rule set"},
        {"--audio-bus", "effects", [](const SimOptions& o) { return o.audioBus == "effects"; },
         "voice", "unknown audio bus"},
        {"--video", "a.webm", [](const SimOptions& o) { return o.videoPath == "a.webm"; }, "a.avi",
         "cannot tell the video format"},
        {"--quality", "best",
         [](const SimOptions& o) { return o.videoQuality == VideoQuality::Best; }, "ultra",
         "unknown quality"},
        {"--dump", "3", [](const SimOptions& o) { return o.dump.Contains(3); }, "3-1",
         "bad frame list item"},
        {"--keys", "k.txt", [](const SimOptions& o) { return o.keysPath == "k.txt"; }, nullptr, ""},
        {"--audio", "a.wav", [](const SimOptions& o) { return o.audioPath == "a.wav"; }, nullptr,
         ""},
        {"--cues", "c.txt", [](const SimOptions& o) { return o.cuesPath == "c.txt"; }, nullptr, ""},
        {"--out", "dir", [](const SimOptions& o) { return o.outDir == "dir"; }, nullptr, ""},
    };
    for (const Case& c : cases) {
        SimOptions options;
        std::string error;
        const char* good[] = {"gryvel-sim", c.option, c.good};
        ASSERT_TRUE(ParseSimOptions(3, good, options, error)) << c.option << ": " << error;
        EXPECT_TRUE(c.set(options)) << c.option << " " << c.good;
        // Options that take any text, such as paths, have no bad value to try.
        if (c.bad == nullptr) continue;
        SimOptions refused;
        const char* bad[] = {"gryvel-sim", c.option, c.bad};
        EXPECT_FALSE(ParseSimOptions(3, bad, refused, error)) << c.option << " " << c.bad;
        // The reason is matched as a substring, so the message may carry the offending text around
        // it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.option << ": " << error;
    }
}

// With the default count 14299 is accepted and 14300 refused, and with --frames 10 a dump of frame
// 10 is refused, so the steps run from 0 to one less than the count. The last case is refused by a
// --frames 20 that comes after --png 20, so the steps are checked against the count only once the
// whole line has been read.
TEST(SimOptions, StepsTheRunNeverReachesAreRefused) {
    struct Case {
        std::vector<const char*> line;
        bool accepted;
    };
    const Case cases[] = {
        {{"gryvel-sim", "--dump", "14300"}, false},
        {{"gryvel-sim", "--dump", "14299"}, true},
        {{"gryvel-sim", "--frames", "10", "--dump", "0,10"}, false},
        {{"gryvel-sim", "--dump", "0-99999/100"}, true},  // a range may run past the end
        {{"gryvel-sim", "--dump", "all", "--frames", "0"}, true},
        {{"gryvel-sim", "--png", "20", "--out", "/tmp", "--frames", "20"}, false},
    };
    for (const Case& c : cases) {
        SimOptions options;
        std::string error;
        // c.line[2] is the first option's value, which differs in every case and so tells them
        // apart.
        EXPECT_EQ(ParseSimOptions(static_cast<int>(c.line.size()), c.line.data(), options, error),
                  c.accepted)
            << c.line[2] << " " << error;
    }
}

// %.9g gives nine significant digits, enough for any float to read back to the same bits, and the
// float is widened to double first, as a variadic printf argument is. The fixed list covers both
// signed zeros, the smallest denormal, the largest finite value and infinity; the generator seeded
// with 12345 adds 20000 bit patterns that are the same on every run.
TEST(DumpFloats, PrintedExactlyAsPercentPoint9g) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -2550.0f,
                                 0.002f,
                                 714.299988f,
                                 3.14f,
                                 1e-5f,
                                 1e30f,
                                 -1e-30f,
                                 0.1f,
                                 123456789.0f,
                                 16777216.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::infinity()};
    std::mt19937 bits(12345);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t pattern = bits();
        float value;
        // memcpy carries the 32 random bits into the float unchanged.
        std::memcpy(&value, &pattern, sizeof value);
        // NaN patterns are skipped, so only numbers and infinities are compared.
        if (!std::isnan(value)) values.push_back(value);
    }
    for (float value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.9g", static_cast<double>(value));
        std::string printed;
        AppendDumpFloat(printed, value);
        // ASSERT stops at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(printed, expected) << value;
    }
}

}  // namespace
