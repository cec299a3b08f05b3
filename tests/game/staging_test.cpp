/*
 * Checks when the lap's music cues, ending texts and cover picture appear, by stepping the shared
 * game fixture to chosen clock values and then reading the sounds and draw operations recorded for
 * that step. StagingTest adds one filter that keeps only the music out of the recorded sound
 * names. Each assertion reads the recordings right after its own StepTo or Step call, so it sees
 * only what that step produced.
 */
#include "game/lap.h"
#include "game_fixture.h"

namespace {

class StagingTest : public GameTest {
  protected:
    // The music restarted in the last step (enemies may lock on and burst meanwhile).
    std::vector<std::string> Music() const {
        std::vector<std::string> music;
        for (const std::string& name : sounds.Played()) {
            // rfind from position 0 can only match at the start, so this is a prefix test:
            // "bgm002" passes, and a name that merely contains "bgm" later does not.
            if (name.rfind("bgm", 0) == 0) music.push_back(name);
        }
        return music;
    }
};

TEST_F(StagingTest, MusicChangesOnItsExactClockValuesOnly) {
    // The first cue is at clock 10, then every 2500 ticks the three tracks repeat in turn, up to
    // 12500.
    const std::pair<float, const char*> cues[] = {{10, "bgm001"},    {2500, "bgm002"},
                                                  {5000, "bgm003"},  {7500, "bgm001"},
                                                  {10000, "bgm002"}, {12500, "bgm003"}};
    for (const auto& [clock, name] : cues) {
        StepTo(clock);
        EXPECT_EQ(Music(), std::vector<std::string>{name}) << clock;
        // Clocks one below and one above each cue must play no music. For 2500, that is 2499 and
        // 2501. This proves the cue fires on the exact value and not over a range.
        for (float neighbour : {clock - 1, clock + 1}) {
            StepTo(neighbour);
            EXPECT_TRUE(Music().empty()) << neighbour;
        }
    }
}

TEST_F(StagingTest, AWholeLapPlaysTheSixCuesInOrder) {
    std::vector<std::string> played;
    // Steps the fixture a whole lap from its start state and keeps every music name in the order
    // played. Six names in this order mean no cue is skipped or repeated over the lap.
    for (int step = 0; step < kLapSteps; ++step) {
        Step();
        for (const std::string& name : sounds.Played()) {
            if (name.rfind("bgm", 0) == 0) played.push_back(name);
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"bgm001", "bgm002", "bgm003", "bgm001", "bgm002",
                                                "bgm003"}));
}

TEST_F(StagingTest, EndingTextsInTheirWindowsOverlappingWhereTheyMeet) {
    struct Case {
        float clock;
        std::vector<std::string> startsOfTexts;
    };
    // Each text shows from its first clock to its last clock, both inclusive. Where windows meet
    // (13700 and 13900) two texts are drawn in the same frame.
    const Case cases[] = {
        {13499, {}},
        {13500, {"ミルダネス"}},
        {13699, {"ミルダネス"}},
        {13700, {"ミルダネス", "敵帝国軍"}},
        {13701, {"敵帝国軍"}},
        {13900, {"敵帝国軍", "企画"}},
        {14100, {"企画"}},
        {14101, {}},
    };
    for (const Case& c : cases) {
        StepTo(c.clock);
        std::vector<std::string> starts;
        bool alignedAndYellow = false;
        // Every DrawText operation is checked, matched or not. Each must lie in the band from 280
        // to 300 with right edge 600, and must come two operations after a SetTextAlignment and
        // one after a yellow (1, 1, 0) colour.
        for (std::size_t i = 0; i < surface.Ops().size(); ++i) {
            const DrawOp& op = surface.Ops()[i];
            if (op.kind != DrawOp::Kind::DrawText) continue;
            for (const std::string& want : c.startsOfTexts) {
                if (surface.TextOf(op).rfind(want, 0) == 0) starts.push_back(want);
            }
            EXPECT_EQ(op.destination.top, 280.0f);
            EXPECT_EQ(op.destination.bottom, 300.0f);
            EXPECT_EQ(op.destination.right, 600.0f);
            // The i >= 2 test keeps the lookback from indexing before the first operation.
            alignedAndYellow =
                i >= 2 && surface.Ops()[i - 2].kind == DrawOp::Kind::SetTextAlignment &&
                surface.Ops()[i - 1].color.r == 1.0f && surface.Ops()[i - 1].color.g == 1.0f &&
                surface.Ops()[i - 1].color.b == 0.0f;
            EXPECT_TRUE(alignedAndYellow);
        }
        // The list is built in draw order, so equality also checks that the texts are drawn in the
        // order listed.
        EXPECT_EQ(starts, c.startsOfTexts) << c.clock;
    }
}

TEST_F(StagingTest, CoverPictureClosesAndOpensTheLap) {
    struct Case {
        float clock;
        int covers;
    };
    // Start of lap: the advanced clock up to 100. End of lap: the frame's clock from 14100.
    const Case cases[] = {{0, 1},     {98, 1},    {99, 1},    {100, 0}, {14099, 0},
                          {14100, 1}, {14200, 1}, {14299, 1}, {5000, 0}};
    for (const Case& c : cases) {
        StepTo(c.clock);
        int covers = 0;
        for (const DrawOp& op : BitmapDraws(BitmapId::Background)) {
            if (op.source.left == 600.0f) {
                ++covers;
                EXPECT_EQ(op.source.right, 1800.0f);
                EXPECT_EQ(op.source.bottom, 768.0f);
                EXPECT_EQ(op.destination.right, 600.0f);
                EXPECT_EQ(op.destination.bottom, 768.0f);
            }
        }
        EXPECT_EQ(covers, c.covers) << c.clock;
    }
    // At 14100 the cover lies over the third text.
    StepTo(14100);
    const auto& ops = surface.Ops();
    std::size_t text = 0, cover = 0;
    // The loop keeps the index of the last text and the last cover. A larger cover index means the
    // cover is drawn after, and so over, the text.
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == DrawOp::Kind::DrawText) text = i;
        if (ops[i].kind == DrawOp::Kind::DrawBitmap && ops[i].source.left == 600.0f) cover = i;
    }
    EXPECT_GT(cover, text);
}

}  // namespace
