#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assetgen/music.h"
#include "assetgen/score.h"

namespace {

// A one-section score with the given chords and one line, for trying faults on.
Score OneLine(const char* chords, Line line) {
    Score score{};
    score.title = "test";
    score.tonic = 45;
    score.scale = {0, 2, 3, 5, 7, 8, 10};
    score.bpm = 120;
    score.seconds = 30;
    score.form = "A";
    score.melodySections = "A";
    score.instruments = {{"lead", 81}, {"drums", 0, 100, 64, 20, 0, true}};
    score.sections = {{'A', chords, 100, 100, {line}}};
    return score;
}

TEST(Score, AFaultStopsTheBuildWithAMessageNamingTheTrackTheSectionAndTheLine) {
    struct Case {
        const char* name;
        Score score;
        const char* message;
    };
    Score unknownSection = OneLine("1", Line{"lead", LineKind::Melody, "1-------"});
    unknownSection.form = "AB";
    const Case cases[] = {
        {"a short bar", OneLine("16", Line{"lead", LineKind::Melody, "1-------|1-3-5-"}),
         "test, section A, lead line: bar 2 has 6 steps where bar 1 has 8"},
        {"an unknown note", OneLine("1", Line{"lead", LineKind::Melody, "1-x-----"}),
         "test, section A, lead line: unknown note 'x'"},
        {"too few bars", OneLine("16", Line{"lead", LineKind::Melody, "1-------"}),
         "test, section A, lead line: 1 bars of melody for 2 bars"},
        {"no such instrument", OneLine("1", Line{"flute", LineKind::Melody, "1-------"}),
         "test, section A, flute line: no such instrument"},
        {"drums on a melodic instrument", OneLine("1", Line{"lead", LineKind::Drums, "x......."}),
         "test, section A, lead line: drum lines are for the drum kit"},
        {"an unknown chord", OneLine("19", Line{"lead", LineKind::Melody, "1-------|1-------"}),
         "test, section A: unknown chord '9'"},
        {"a form naming no section", unknownSection, "test: the form names no section 'B'"},
        {"a form longer than the track",
         OneLine("1111111111111111", Line{"lead", LineKind::Pattern, "1-------"}),
         "test: the form lasts 32"},
    };
    for (const Case& c : cases) {
        try {
            SequenceScore(c.score);
            ADD_FAILURE() << c.name << ": no fault found";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

// What the notation says is what plays: the notes, their lengths, the chord's tones and the
// drums, on the channels the instruments were given.
TEST(Score, NotesChordsAndDrumsBecomeTimedEvents) {
    Score score = OneLine("15M", Line{"lead", LineKind::Melody, "8---3-..|5-------"});
    Line pad{"lead", LineKind::Chord, "x-------"};
    pad.voicing = "135";
    Line kick{"drums", LineKind::Drums, "x...X..."};
    kick.drum = 36;
    score.sections[0].lines.push_back(pad);
    score.sections[0].lines.push_back(kick);
    std::vector<std::pair<double, int>> leadOn, kickOn;
    for (const MidiEvent& event : SequenceScore(score)) {
        if (event.kind != MidiKind::NoteOn) continue;
        (event.channel == 9 ? kickOn : leadOn).push_back({event.seconds, event.data1});
    }
    // 120 bpm: a bar is 2 s, an eighth 0.25 s. A2 is 45: '8' is A3 (57), '3' C3 (48).
    const std::vector<std::pair<double, int>> expected = {
        {0.0, 45}, {0.0, 48}, {0.0, 52},  // A minor
        {0.0, 57}, {1.0, 48},             // the melody's first bar
        {2.0, 52}, {2.0, 56}, {2.0, 59},  // E major: the raised third
        {2.0, 52},                        // the melody's second bar
    };
    std::sort(leadOn.begin(), leadOn.end());
    std::vector<std::pair<double, int>> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(leadOn, sorted);
    EXPECT_EQ(kickOn.size(), 4u);  // two a bar, the line's one bar repeated
}

}  // namespace
