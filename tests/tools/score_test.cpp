#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
        {"a shared bar left open", OneLine("1(45", Line{"lead", LineKind::Pattern, "1-------"}),
         "test, section A: a shared bar is not closed"},
        {"a shared bar of one chord", OneLine("(4)", Line{"lead", LineKind::Pattern, "1-------"}),
         "test, section A: a shared bar needs two chords"},
        {"a lead-in outside a pattern", OneLine("1", Line{"lead", LineKind::Melody, "n-------"}),
         "test, section A, lead line: unknown note 'n'"},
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

// The note-ons of one channel, as (seconds, note), in time order.
std::vector<std::pair<double, int>> NotesOn(const std::vector<MidiEvent>& events, int channel) {
    std::vector<std::pair<double, int>> on;
    for (const MidiEvent& event : events) {
        if (event.kind == MidiKind::NoteOn && event.channel == channel)
            on.push_back({event.seconds, event.data1});
    }
    std::sort(on.begin(), on.end());
    return on;
}

// A bass line keeps to the bass: roots above the fifth drop an octave, a slash chord puts its
// third under the chord, 'n' steps into the next chord's bass, and two chords in brackets share
// the bar, half each.
TEST(Score, BassLinesFoldInversionsLeadInsAndSharedBars) {
    Line bass{"lead", LineKind::Pattern, "1...1.n."};
    bass.bass = true;
    // A minor from A2 (45), a bar of 2 s: A; F over its third; G, then C, sharing a bar.
    const std::vector<std::pair<double, int>> expected = {
        {0.0, 45}, {1.0, 45}, {1.5, 47},  // A2; B2, the step down into F/A's bass
        {2.0, 45}, {3.0, 45}, {3.5, 45},  // F/A: A2 under it; A2, the step down into G
        {4.0, 43}, {5.0, 48}, {5.5, 47},  // G2 (not G3), C3 on the half bar; B2 back into A
    };
    EXPECT_EQ(NotesOn(SequenceScore(OneLine("16/3(73)", bass)), 0), expected);
}

// A held chord line moves each voice to the nearest tone of the next chord and holds the tones
// the two chords share instead of striking them again.
TEST(Score, HeldChordsMoveByTheNearestVoicesAndHoldSharedTones) {
    Line pad{"lead", LineKind::Chord, "x-------"};
    pad.voicing = "135";
    pad.held = true;
    // A minor (A2 C3 E3), A minor again, then F major: A and C held, E steps up to F.
    const std::vector<std::pair<double, int>> expected = {
        {0.0, 45}, {0.0, 48}, {0.0, 52}, {4.0, 53}};
    EXPECT_EQ(NotesOn(SequenceScore(OneLine("116", pad)), 0), expected);
}

// Lines that double each other land together however loosely the band plays; a scoop bends up
// into its note and a slide comes from the note before, both ending on the note's own pitch.
TEST(Score, DoubledLinesLandTogetherAndBendsEndOnTheNote) {
    Score score = OneLine("11", Line{"lead", LineKind::Melody, "8---/8---|a---^c---"});
    score.human = true;
    score.instruments.push_back({"double", 61});
    Line low{"double", LineKind::Melody, "8---/8---|a---^c---"};
    low.octave = -1;
    score.sections[0].lines.push_back(low);
    const std::vector<MidiEvent> events = SequenceScore(score);
    const auto high = NotesOn(events, 0), under = NotesOn(events, 1);
    ASSERT_EQ(high.size(), under.size());
    for (std::size_t i = 0; i < high.size(); ++i) {
        EXPECT_DOUBLE_EQ(high[i].first, under[i].first) << i;
        EXPECT_EQ(high[i].second, under[i].second + 12) << i;
    }
    // Each bend starts off the note (a tone under it for the scoop, the note before it for the
    // slide) and ends on it, at the centre (8192).
    std::vector<std::vector<int>> bends;
    double last = -1;
    for (const MidiEvent& event : events) {
        if (event.kind != MidiKind::PitchBend || event.channel != 0) continue;
        if (event.seconds > last + 0.2) bends.emplace_back();
        bends.back().push_back(event.data1 | (event.data2 << 7));
        last = event.seconds;
    }
    ASSERT_EQ(bends.size(), 2u);
    EXPECT_NEAR(bends[0].front(), 8192.0 - 8192.0 * 2 / 12, 1.0);  // the scoop: a tone under
    EXPECT_NEAR(bends[1].front(), 8192.0 - 8192.0 * 4 / 12, 1.0);  // the slide: C, 4 under E
    EXPECT_EQ(bends[0].back(), 8192);
    EXPECT_EQ(bends[1].back(), 8192);
}

// A note-off cuts every note on its key, so no note may still be held when its key is struck
// again, and no chord may strike one key twice: in each of the three tracks, and in a line
// doubled on one channel where the second strikes a key the first still holds.
TEST(Score, NoNoteIsCutByALateNoteOffOrDoubledOnOneKey) {
    Score doubled = OneLine("11", Line{"lead", LineKind::Melody, "8-------|8-------"});
    doubled.sections[0].lines.push_back(Line{"lead", LineKind::Melody, "..8-....|..8-...."});
    Line pad{"lead", LineKind::Chord, "x-------"};
    pad.voicing = "1358";
    pad.held = true;
    Score held = OneLine("1645M", pad);
    std::vector<std::pair<const char*, std::vector<MidiEvent>>> runs = {
        {"doubled", SequenceScore(doubled)}, {"held", SequenceScore(held)}};
    for (int track = 1; track <= 3; ++track) runs.push_back({"track", SequenceTrack(track)});
    for (const auto& [name, events] : runs) {
        std::map<std::pair<int, int>, double> sounding;  // (channel, key) -> when it was struck
        std::map<std::pair<int, int>, double> lastOn;
        for (const MidiEvent& event : events) {
            const std::pair<int, int> key{event.channel, event.data1};
            if (event.kind == MidiKind::NoteOff) {
                sounding.erase(key);
            } else if (event.kind == MidiKind::NoteOn) {
                EXPECT_EQ(sounding.count(key), 0u)
                    << name << ": key " << static_cast<int>(event.data1) << " struck at "
                    << event.seconds << " while still held";
                const auto last = lastOn.find(key);
                if (last != lastOn.end()) {
                    EXPECT_NE(last->second, event.seconds)
                        << name << ": key " << static_cast<int>(event.data1) << " struck twice at "
                        << event.seconds;
                }
                sounding[key] = lastOn[key] = event.seconds;
            }
        }
    }
}

}  // namespace
