// The three tracks' scores. Each has its own key, tempo, instruments and themes: an A theme, a
// contrasting B, a bridge with a melody of its own that keeps the band going, then A and B again
// in new colours (another lead, a countermelody, a harmony a third below), a climax that stays
// up, and a cadence. Every track fills its whole slot in the lap: it rings on a moment past the
// next track's start, so that a change never drops into silence.
//
// The lines are written in sixteenths where they move: pickups into the bar, notes tied over
// the bar line, syncopations and runs at the phrase ends. The drums mark each section's end
// with a fill.

#include <algorithm>
#include <deque>
#include <string>

#include "assetgen/score.h"
#include "game/stage/music_cues.h"

namespace {

// The time a track has before the next cue, over every cue it plays at: the longest (the file
// fills it and rings on a second past it, so that a change never drops into silence) and the
// shortest (where the next lap's opening starts over the final approach).
double SlotSeconds(const char* sound, bool longest) {
    double seconds = longest ? 0.0 : 1e9;
    for (int i = 0; i < kMusicCueCount; ++i) {
        if (std::string(kMusicCues[i].sound) != sound) continue;
        seconds = longest ? std::max(seconds, SecondsToNextCue(i))
                          : std::min(seconds, SecondsToNextCue(i));
    }
    return seconds;
}
constexpr double kRingsPastTheNextCue = 1.0;
double TrackSeconds(const char* sound) {
    return SlotSeconds(sound, true) + kRingsPastTheNextCue;
}

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

Line Melody(const char* instrument, const char* notes, int octave, int velocity, int shift = 0) {
    return Line{instrument, LineKind::Melody, notes, octave, velocity, shift};
}
Line Pattern(const char* instrument, const char* notes, int octave, int velocity) {
    return Line{instrument, LineKind::Pattern, notes, octave, velocity};
}
Line Chord(const char* instrument, const char* rhythm, const char* voicing, int octave,
           int velocity) {
    Line line{instrument, LineKind::Chord, rhythm, octave, velocity};
    line.voicing = voicing;
    return line;
}
Line Drum(int note, const char* hits, int velocity) {
    Line line{"drums", LineKind::Drums, hits, 0, velocity};
    line.drum = note;
    return line;
}

// Lines built here live as long as the scores.
const char* Keep(std::string text) {
    static std::deque<std::string> kept;
    kept.push_back(std::move(text));
    return kept.back().c_str();
}

// `bars` bars of `bar` with the last one replaced by `last`.
const char* EndingWith(int bars, const char* bar, const char* last) {
    std::string text;
    for (int b = 0; b < bars - 1; ++b) text += std::string(bar) + "|";
    return Keep(text + last);
}

// A crash on the section's first beat.
Line CrashIn(int bars) {
    std::string text = "X...............";
    for (int b = 1; b < bars; ++b) text += "|................";
    return Drum(kCrash, Keep(text), 92);
}

// A section's drums: a kick, a snare with ghost notes and the hats, over `bars` bars, the last
// bar a fill into the next section. `kind` picks the fill; each track has two of its own: the
// opening's run down the toms, the middle's double-kick runs and stop-time, the final
// approach's snare roll and tumbling toms.
std::vector<Line> Kit(int bars, const char* kick, const char* snare, int hatNote, const char* hats,
                      int kind = 0, int level = 0) {
    const bool one = bars == 1;
    static const char* kKickFill[6] = {"x.......x.......", "x..x..x.........", "x.x.x.x.xxxxxxxx",
                                       "x..x..x...x.x...", "x...x...x...x...", "x.....x.....x..."};
    static const char* kSnareFill[6] = {"X...x...x.xxXxXX", "X..x..x.x.x.XXXX", "X...X...........",
                                        "X..X..X...X.X.XX", "x.x.x.x.xxxxXXXX", "X.....X.....X.XX"};
    static const char* kHighFill[6] = {"........x.x.....", "..............x.", "........xx......",
                                       "................", "................", ".xx............."};
    static const char* kMidFill[6] = {"............xx..", "...........x....", "..........xx....",
                                      "................", "................", ".......xx......."};
    static const char* kLowFill[6] = {"..............xx", "...............x", "............xxxx",
                                      "..........x.x...", "................", ".............x.."};
    const int k = ((kind % 6) + 6) % 6;
    std::vector<Line> lines = {
        Drum(kKick, one ? kick : EndingWith(bars, kick, kKickFill[k]), 100 + level),
        Drum(kSnare, one ? snare : EndingWith(bars, snare, kSnareFill[k]), 92 + level),
        Drum(hatNote, one ? hats : EndingWith(bars, hats, "x.x.x.x........."), 62 + level),
        Drum(kHighTom, EndingWith(bars, "................", kHighFill[k]), 92 + level),
        Drum(kMidTom, EndingWith(bars, "................", kMidFill[k]), 94 + level),
        Drum(kLowTom, EndingWith(bars, "................", kLowFill[k]), 98 + level),
    };
    return lines;
}

// The lines of several groups, in order.
std::vector<Line> Join(std::initializer_list<std::vector<Line>> groups) {
    std::vector<Line> all;
    for (const std::vector<Line>& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Opening: A minor at 140, hopeful and driving. A rising theme asks on the dominant; B climbs
// higher over brass stabs; the bridge is a piano tune over strings and a half-time beat; A
// returns on the brass section with the saw lead a third below and a string countermelody above;
// B again for the climax, which runs on two bars to the top.
Score Opening() {
    Score s{};
    s.title = "bgm01";
    s.tonic = 45;  // A2
    s.scale = kMinor;
    s.bpm = 140;
    s.seconds = TrackSeconds(kFirstTrack);  // 48 bars (82.3 s), the last chord ringing on
    s.form = "iABCDEZ";
    s.melodySections = "ABDE";
    s.human = true;
    s.swing = 0.0;
    s.instruments = {
        {"lead", 81, 108, 64, 45, 25},   {"brass", 61, 92, 50, 55, 10},
        {"strings", 48, 96, 30, 70, 20}, {"counter", 48, 88, 100, 65, 20},
        {"pad", 89, 76, 64, 60, 60},     {"harp", 46, 100, 24, 60, 0},
        {"piano", 0, 127, 80, 55, 0},    {"bass", 33, 92, 64, 8, 0},
        {"arp", 80, 72, 100, 40, 30},    {"drums", 16, 96, 64, 22, 0, true},
    };
    // Theme A: a dotted rise and fall that asks; the fourth bar runs down into the answer.
    const char* themeA =
        "8-----cb--a---9a|-----8--6-----7-|7--8--a---c---b-|--------c-b-a-9-|"
        "8-----cb--a---9a|------c---d---e-|d-----c-b---a-b-|9-----------9-b-";
    // Theme B: syncopated repeated notes that climb a step each half.
    const char* themeB =
        "c--c--d-c-------|b-----9-------ab|c--b--a-9---7-9-|a-----8-----b-c-|"
        "d--d--e-d-------|b-----e-------d-|c-d-c-a-----9-a-|9-------c-------";
    const char* groove = "x.....x...x.....";
    const char* lift = "x.....x.x.x...x.";
    const char* backbeat = "....X..g....X..g";
    const char* hats = "x.x.X.x.x.x.X.x.";
    const char* hats16 = "xgxgXgxgxgxgXgxg";
    const char* arp16 = "1358853113588531";
    const char* bass = "1.18.1.81.18.5.7";
    s.sections = {
        {'i', "17", 116, 124,
         Join({{Pattern("arp", arp16, 2, 72), Chord("pad", "x-------", "1358", 1, 64),
                Pattern("bass", "1.1.1.1.1.1.1.1.", 0, 88),
                Melody("lead", "................|........8-a-b-c-", 1, 96)},
               {Drum(kKick, "x...x...x...x...|x...x...x...x...", 98),
                Drum(kClosedHat, "x.x.x.x.x.x.x.x.|x.x.x.x.x.x.x.x.", 58),
                Drum(kSnare, "................|x...x...x.x.xxXX", 78)}})},
        {'A', "16371645M", 116, 116,
         Join({{Melody("lead", themeA, 1, 100), CrashIn(8), Pattern("bass", bass, 0, 94),
                Pattern("arp", arp16, 2, 56), Chord("pad", "x-------", "1358", 1, 58),
                Chord("strings", "x-------", "135", 1, 56)},
               Kit(8, groove, backbeat, kClosedHat, hats)})},
        {'B', "67514735M", 120, 120,
         Join({{Melody("lead", themeB, 1, 102), Chord("brass", ">x..x..x.", "135", 1, 86),
                CrashIn(8), Pattern("bass", "1.18.18.1.18.15.", 0, 96),
                Chord("pad", "x-------", "1358", 1, 58), Pattern("harp", "1358a853", 2, 60)},
               Kit(8, lift, backbeat, kClosedHat, hats16, 1)})},
        // The bridge: the piano sings over strings, the beat at half time.
        {'C', "6415M6475M", 102, 118,
         Join({{Melody("piano",
                       "a---8---6---8-a-|b---a-8-6-------|8-------8-a-c---|b-------9-----c-|"
                       "a---8---6---8-a-|d---c-b-a-----b-|b-------9-a-b-c-|9---------------",
                       1, 108),
                Melody("piano",
                       "a---8---6---8-a-|b---a-8-6-------|8-------8-a-c---|b-------9-----c-|"
                       "a---8---6---8-a-|d---c-b-a-----b-|b-------9-a-b-c-|9---------------",
                       0, 80, -2),
                Chord("strings", "x-------", "1358", 1, 76), Pattern("harp", "1358a853", 1, 70),
                Pattern("bass", "1---1-5-1---1-8-", 0, 86), CrashIn(8)},
               Kit(8, "x.........x.....", "........X.......", kRide, "x.x.x.x.x.x.x.x.", 0, -6)})},
        {'D', "16371645M", 124, 124,
         Join({{Melody("brass", themeA, 1, 104), Melody("lead", themeA, 1, 76, -2),
                Melody("counter",
                       "3-------5-------|6-----------5-6-|5-------3-------|2-----------4-5-|"
                       "3-------5-------|6-------8-------|6-------4-------|5---------------",
                       2, 80),
                CrashIn(8), Pattern("bass", bass, 0, 98), Pattern("arp", arp16, 2, 54),
                Chord("pad", "x-------", "1358", 1, 58)},
               Kit(8, lift, backbeat, kClosedHat, hats16, 0, 4)})},
        // The climax: B on the lead and the brass a third below, then two bars up to the top.
        {'E', "67514735M65M", 126, 127,
         Join(
             {{Melody("lead",
                      "c--c--d-c-------|b-----9-------ab|c--b--a-9---7-9-|a-----8-----b-c-|"
                      "d--d--e-d-------|b-----e-------d-|c-d-c-a-----9-a-|9-------c-------|"
                      "d-c-b-a-9-a-b-c-|9---------9-b-c-",
                      1, 106),
               Melody("brass",
                      "c--c--d-c-------|b-----9-------ab|c--b--a-9---7-9-|a-----8-----b-c-|"
                      "d--d--e-d-------|b-----e-------d-|c-d-c-a-----9-a-|9-------c-------|"
                      "d-c-b-a-9-a-b-c-|9---------9-b-c-",
                      1, 88, -2),
               Chord("strings", "x---x---", "1358", 1, 78), CrashIn(10),
               Pattern("bass", "1.18.18.1.18.15.", 0, 98), Chord("pad", "x-------", "1358", 1, 58)},
              Kit(10, lift, backbeat, kClosedHat, hats16, 1, 6)})},
        // The cadence: a run home, and the last chord held by the whole band.
        {'Z',
         "45M11",
         127,
         118,
         {Melody("lead", "a-b-c-d-c-b-a-9-|9-------c---b---|8---------------|----------------", 1,
                 106),
          Chord("brass", "x-------|x-------|x-------|--------", "1358", 1, 94),
          Chord("strings", "x-------|x-------|x-------|--------", "1358", 1, 84),
          Pattern("bass", "1---1---|1---1---|1-------|--------", 0, 98),
          Chord("pad", "x-------|x-------|x-------|--------", "1358", 1, 62),
          Drum(kKick, "x.....x.x.x.....|x.....x.x...x.x.|X...............|................", 106),
          Drum(kSnare, "....X.......X..g|....X...x.xxXXXX|................|................", 98),
          Drum(kCrash, "X...............|................|X...............|................", 96),
          Drum(kLowTom, "................|..............xx|................|................",
               96)}},
    };
    return s;
}

// Middle: E phrygian at 150, tense. The theme leans on the flat second over double-tracked
// chugging guitars and a string ostinato split left and right; B climbs over brass stabs; the
// bridge is an oboe over a choir, the guitars muted under it; A returns on the brass section with
// a horn countermelody, B with a horn a third below; the riff comes back, and the phrygian
// cadence (F to E) ends it.
Score Middle() {
    Score s{};
    s.title = "bgm02";
    s.tonic = 40;  // E2
    s.scale = kPhrygian;
    s.bpm = 150;
    s.seconds = TrackSeconds(kSecondTrack);  // 51 bars (81.6 s), the last chord ringing on
    s.form = "iABCDEFZ";
    s.melodySections = "ABDE";
    s.human = true;
    s.swing = 0.0;
    s.instruments = {
        {"guitar", 29, 127, 64, 40, 10},    {"chugL", 30, 124, 8, 24, 0},
        {"chugR", 29, 120, 120, 24, 0},     {"edge", 81, 64, 64, 40, 20},
        {"brass", 61, 84, 84, 55, 0},       {"horn", 60, 90, 44, 55, 0},
        {"choir", 52, 84, 64, 80, 20},      {"stringsL", 45, 108, 18, 60, 10},
        {"stringsR", 45, 108, 110, 60, 10}, {"oboe", 68, 100, 72, 60, 0},
        {"piano", 0, 110, 40, 50, 0},       {"bass", 34, 100, 64, 8, 0},
        {"drums", 0, 104, 64, 24, 0, true},
    };
    const char* themeA =
        "8..8..9-----8---|a---9---8---6-78|-..8..9---a-----|b-------a-9-a-b-|"
        "8..8..9-----8---|a---9---8---6---|5-6-8-a-cdcbc-a-|9---8-----------";
    const char* themeB =
        "b-c-b-a-b-------|a-------8-----9a|b---a-9-7---9-a-|6-------9---b-c-|"
        "d-c-b-c-d-------|a-8-6-8-a-------|9-a-9-7-6-7-9-a-|9---------------";
    const char* ostinato = "1121112111211121";
    const char* ostinatoHigh = "8898889888988898";
    const char* chugs = "x..x..x...x.x...";
    const char* chugsDrive = "x.xx.xx.x.xx.x.x";
    const char* kick = "x..x..x...x..x..";
    const char* backbeat = "....X.......X..g";
    const char* hats = "x.x.x.x.x.x.x.x.";
    s.sections = {
        {'i',
         "12",
         116,
         124,
         {Chord("chugL", chugs, "158", 1, 100), Chord("chugR", chugs, "58", 1, 94),
          Pattern("stringsL", ostinato, 1, 98), Pattern("stringsR", ostinatoHigh, 1, 90),
          Pattern("bass", "1..1..1...1.1...", 0, 92),
          Drum(kKick, "x..x..x...x..x..|x..x..x...x..x..", 96),
          Drum(kFloorTom, "x.......x.......|x...x...x.x.xxxx", 90),
          Drum(kSnare, "................|........x.x.xxXX", 84)}},
        {'A', "12171261", 116, 116,
         Join({{Melody("guitar", themeA, 2, 100), Melody("edge", themeA, 2, 66),
                Chord("chugL", chugs, "158", 1, 100), Chord("chugR", chugs, "58", 1, 94),
                Pattern("stringsL", ostinato, 2, 92), Pattern("stringsR", ostinatoHigh, 1, 86),
                Pattern("bass", "1..1..1...1.1-8.", 0, 92), CrashIn(8)},
               Kit(8, kick, backbeat, kClosedHat, hats, 2)})},
        {'B', "46724622", 120, 120,
         Join(
             {{Melody("guitar", themeB, 2, 102), Melody("edge", themeB, 2, 68),
               Chord("brass", ">x.x...x.", "135", 2, 86), Chord("chugL", chugsDrive, "158", 1, 100),
               Chord("chugR", chugsDrive, "58", 1, 94), Pattern("bass", "1.181.1.1.181.1.", 0, 94),
               CrashIn(8), Chord("choir", "x-------", "135", 2, 66)},
              Kit(8, "x..x..x.x.x..x..", backbeat, kClosedHat, "xxxxXxxxxxxxXxxx", 3)})},
        // The bridge: the oboe over the choir and piano, the guitars muted to a pulse.
        {'C', "67116722", 102, 116,
         Join({{Melody("oboe",
                       "8-------6-----78|--7-----9-----a9|8---------------|5-------7-----89|"
                       "8-------a-------|9-------7-----89|9-------------a-|9---8-------9---",
                       2, 100),
                Chord("choir", "x-------", "135", 2, 76), Pattern("piano", "1358a853", 1, 70),
                Chord("chugL", "x.x.x.x.x.x.x.x.", "15", 1, 70),
                Chord("chugR", "x.x.x.x.x.x.x.x.", "15", 1, 68),
                Pattern("stringsL", "1-------5-------", 2, 70),
                Pattern("bass", "1---5---1---5-8-", 0, 84)},
               Kit(8, "x.........x.....", "........X.......", kRide, "x.x.x.x.x.x.x.x.", 2, -8)})},
        {'D', "12171261", 124, 124,
         Join({{Melody("brass", themeA, 2, 104),
                Melody("horn",
                       "c---b---|a---9---|8---a---|9---7---|c---b---|d---c---|a---8---|8-------", 1,
                       88),
                Chord("chugL", chugs, "158", 1, 102), Chord("chugR", chugs, "58", 1, 96),
                Pattern("stringsL", ostinato, 2, 92), Pattern("stringsR", ostinatoHigh, 1, 88),
                Pattern("bass", "1.181.1.1.181.1.", 0, 94), CrashIn(8)},
               Kit(8, "x..x..x.x.x..x..", backbeat, kClosedHat, "xxxxXxxxxxxxXxxx", 2, 4)})},
        {'E', "46724622", 127, 127,
         Join({{Melody("guitar", themeB, 2, 106), Melody("edge", themeB, 2, 70),
                Melody("horn", themeB, 2, 84, -2), Chord("brass", ">x.x...x.", "135", 2, 88),
                Chord("chugL", chugsDrive, "158", 1, 104), Chord("chugR", chugsDrive, "58", 1, 98),
                Pattern("stringsL", ostinato, 2, 90), Pattern("stringsR", ostinatoHigh, 1, 86),
                Pattern("bass", "1.181.1.1.181.1.", 0, 96), CrashIn(8),
                Chord("choir", "x-------", "135", 2, 66)},
               Kit(8, "x..x..x.x.x..x..", backbeat, kRide, "x.x.X.x.x.x.X.x.", 3, 6)})},
        // The riff again, the guitar's head motif over it, then the turn home.
        {'F', "121261", 120, 118,
         Join({{Melody("guitar",
                       "8..8..9-----8---|a---9---8---6-78|8..8..9-----8---|a---9---8---6---|"
                       "5-6-8-a-cdcbc-a-|9---8-----------",
                       1, 100),
                Chord("chugL", chugs, "158", 1, 100), Chord("chugR", chugs, "58", 1, 94),
                Pattern("stringsL", ostinato, 2, 90), Pattern("stringsR", ostinatoHigh, 1, 86),
                Pattern("bass", "1..1..1...1.1-8.", 0, 92), CrashIn(6),
                Chord("choir", "x-------", "135", 2, 64)},
               Kit(6, kick, backbeat, kClosedHat, hats, 3)})},
        // The phrygian cadence, F to E, and the last chord held.
        {'Z',
         "211",
         124,
         116,
         {Melody("guitar", "9-a-9-7-9-a-b-9-|8---------------|----------------", 2, 104),
          Chord("brass", "x-------|x-------|--------", "135", 2, 90),
          Chord("choir", "x-------|x-------|--------", "135", 2, 74),
          Chord("chugL", "x..x..x.x.x.x.xx|x---------------|----------------", "158", 1, 104),
          Chord("chugR", "x..x..x.x.x.x.xx|x---------------|----------------", "158", 1, 102),
          Pattern("bass", "1..1..1.1.1.1.11|1---------------|----------------", 0, 96),
          Drum(kKick, "x..x..x.x.x.x.xx|X...............|................", 100),
          Drum(kSnare, "....X.......XXXX|................|................", 98),
          Drum(kCrash, "X...............|X...............|................", 96)}},
    };
    return s;
}

// Final approach: C harmonic minor at 164, driving, four on the floor; the real dominant (G
// major) pulls every phrase home. A square lead, B over synth-brass stabs, a string bridge that
// builds, A again on the synth brass with a string countermelody, B for a climax of eight bars,
// and a cadence at 58.5 s. The track also plays out the lap, where the next lap's opening (A
// minor) starts over it at 59.73 s: from there it is a choir and strings, without a beat, in A
// minor, that ease down to the end of its slot in the middle of the lap.
Score FinalApproach() {
    Score s{};
    s.title = "bgm03";
    s.tonic = 36;  // C2
    s.scale = kHarmonicMinor;
    s.bpm = 164;
    // 40 bars to 58.5 s, the bed's 13 from the next lap's opening (59.73 s) to 82.0 s, ringing on.
    s.seconds = TrackSeconds(kThirdTrack);
    s.form = "iABCDEZQ";
    s.melodySections = "ABDE";
    s.human = true;
    s.swing = 0.0;
    s.instruments = {
        {"lead", 80, 104, 64, 40, 30},      {"synbrass", 62, 92, 44, 50, 10},
        {"strings", 48, 96, 96, 70, 20},    {"pad", 89, 84, 64, 70, 50},
        {"arp", 81, 84, 24, 40, 20},        {"bass", 38, 92, 64, 8, 0},
        {"choir", 52, 110, 40, 90, 30},     {"bed", 49, 110, 92, 90, 30},
        {"celesta", 8, 127, 30, 80, 0},     {"harp", 46, 96, 84, 70, 0},
        {"drums", 16, 90, 64, 22, 0, true},
    };
    const char* themeA =
        "8--5--8-a---c---|--b---a-------ab|b---a-8-6-----78|7-------5-7-9-7-|"
        "8--5--8-a---c---|--b---a-------ab|9-7-5-7-9-b-d-c-|8-----------7-5-";
    const char* themeB =
        "6-8-a---8-6-----|b-----a---8---9-|a--a--c-a-------|9-------7---9-b-|"
        "6-8-6---5-6---8a|b-----a-8-------|7-9-b-9-7-9-b-d-|c---------------";
    const char* four = "x...x...x...x...";
    const char* backbeat = "....X.......X..g";
    const char* offHats = "..x...x...x...x.";
    const char* hats16 = "xxXxxxXxxxXxxxXx";
    const char* arp16 = "1585158515851585";
    s.sections = {
        {'i',
         "15",
         118,
         126,
         {Pattern("arp", arp16, 2, 70), Chord("pad", "x-------", "1358", 1, 64),
          Pattern("bass", "1.1.1.1.1.1.1.1.", 0, 90),
          Drum(kKick, "x...x...x...x...|x...x...x...x...", 98), Drum(kOpenHat, offHats, 58),
          Drum(kSnare, "................|x...x...x.x.xxXX", 80)}},
        {'A', "16451651", 116, 116,
         Join({{Melody("lead", themeA, 2, 100), Pattern("bass", "1.181.181.181.18", 0, 96),
                CrashIn(8), Pattern("arp", arp16, 2, 54), Chord("pad", "x-------", "1358", 1, 56)},
               Kit(8, four, backbeat, kOpenHat, offHats, 4)})},
        {'B', "64156455", 120, 120,
         Join({{Melody("lead", themeB, 2, 102), Chord("synbrass", ">x...x.x.", "135", 2, 86),
                Pattern("bass", "1.5.8.5.1.5.8.5.", 0, 96), CrashIn(8),
                Chord("strings", "x---x---", "1358", 1, 70)},
               Kit(8, four, backbeat, kClosedHat, hats16, 5)})},
        // The bridge: strings climb over a half-time beat that builds.
        {'C',
         "4565",
         100,
         124,
         {Melody("strings", "4-----6---------|7-----9-------ab|a-----8-----a-b-|7---------------",
                 2, 96),
          Chord("pad", "x-------", "1358", 1, 66), Pattern("arp", arp16, 2, 56),
          Pattern("bass", "1...1...1...1.8.", 0, 88),
          Drum(kKick, "x.......x.......|x.......x.......|x...x...x...x...|x...x...x...x...", 96),
          Drum(kSnare, "........X.......|........X.......|....X.......X...|x.x.x.x.xxxxXXXX", 86),
          Drum(kClosedHat, "x.x.x.x.x.x.x.x.", 54), CrashIn(4)}},
        {'D', "16451651", 124, 124,
         Join({{Melody("synbrass", themeA, 2, 104),
                Melody("strings",
                       "3-------5-------|6-------3-----45|4-------6-------|7-------2-------|"
                       "3-------5-------|6-------8-------|7-------5-------|5---------------",
                       2, 82),
                Pattern("bass", "1.5.8.5.1.5.8.5.", 0, 98), CrashIn(8),
                Pattern("arp", arp16, 2, 52), Chord("pad", "x-------", "1358", 1, 56)},
               Kit(8, four, backbeat, kClosedHat, hats16, 4, 4)})},
        // The climax: B whole on the lead with the synth brass a third below, and the strings.
        {'E', "64156455", 127, 127,
         Join({{Melody("lead", themeB, 2, 106), Melody("synbrass", themeB, 2, 86, -2),
                Chord("strings", "x---x---", "1358", 1, 78),
                Pattern("bass", "1.5.8.5.1.5.8.5.", 0, 98), CrashIn(8),
                Pattern("arp", arp16, 3, 48)},
               Kit(8, four, backbeat, kRide, "x.x.X.x.x.x.X.x.", 5, 6)})},
        {'Z',
         "51",
         126,
         118,
         {Melody("lead", "7-9-b-9-7-9-b-d-|c-------8-------", 2, 104),
          Chord("synbrass", "x-------|x-------", "1358", 1, 92),
          Chord("strings", "x-------|x-------", "1358", 1, 82),
          Pattern("bass", "1.1.1.1.1.1.1.1.|1---------------", 0, 98),
          Drum(kKick, "x...x...x.x.x...|X...............", 104),
          Drum(kSnare, "....X...x.xxXXXX|................", 96),
          Drum(kCrash, "X...............|X...............", 96)}},
        // The bed, in A minor at the opening's tempo: choir and strings, held, easing down, on
        // the opening's own chords and bar lines from the second the next lap's opening starts
        // over it (the shortest slot of the track's, 59.73 s), so that the two agree wherever they
        // meet. The cadence's last chord rings until then. In the middle of the lap the bed plays
        // alone, and its last chord (E minor) leads into the opening as it starts. A celesta
        // sketches the opening's first notes in chord tones, and a harp keeps a soft pulse in
        // eighths. No drums.
        {'Q',
         "1716371645M675",
         104,
         80,
         {Chord("choir", "x-------", "1358", 2, 84), Chord("bed", "x-------", "1358", 1, 84),
          Chord("pad", "x-------", "158", 1, 66), Pattern("bass", "1-------", 0, 72),
          Pattern("harp", "1358a853", 2, 64),
          Melody("celesta",
                 "8---c---|b---9---|a---8---|a-------|c---a---|b---e---|c-------|"
                 "d---a---|d---b---|c---9---|a-------|b-------|9---c---",
                 2, 76)},
         -3,
         &kMinor,
         140,
         SlotSeconds(kThirdTrack, false)},
    };
    return s;
}

}  // namespace

const Score& ScoreOf(int track) {
    static const Score kScores[3] = {Opening(), Middle(), FinalApproach()};
    return kScores[(track >= 1 && track <= 3) ? track - 1 : 0];
}
