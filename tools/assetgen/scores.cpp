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

Line Bass(const char* notes, int octave, int velocity) {
    Line line{"bass", LineKind::Pattern, notes, octave, velocity};
    line.bass = true;
    return line;
}
// A held chord line: voiced close to the chord before, shared tones held over.
Line Held(const char* instrument, const char* rhythm, const char* voicing, int octave,
          int velocity) {
    Line line = Chord(instrument, rhythm, voicing, octave, velocity);
    line.held = true;
    return line;
}

// Opening: A minor at 140, hopeful and driving, in song form: a four-bar intro, the A theme
// (a dotted rise and fall that asks on the dominant), the hook (B: syncopated repeated notes in
// threes, three, three and two, that climb), the piano bridge over strings and a half-time beat,
// half of A again on the brass as a false return, the hook for the climax with a four-bar tag
// that turns round twice a bar, and a cadence. The band pushes: off-beats a little ahead, the
// snare a little behind. The lead scoops into its long notes and slides between the steps of
// its runs.
Score Opening() {
    Score s{};
    s.title = "bgm01";
    s.tonic = 45;  // A2
    s.scale = kMinor;
    s.bpm = 140;
    s.seconds = TrackSeconds(kFirstTrack);  // 48 bars (82.3 s), the last chord ringing on
    s.form = "iABCDEZ";
    s.melodySections = "ABE";
    s.human = true;
    s.swing = 0.0;
    s.snareBehind = 0.009;
    s.offbeatsAhead = 0.006;
    s.drift = 0.006;
    s.instruments = {
        {"lead", 81, 92, 64, 45, 25},     {"brass", 61, 92, 50, 55, 10},
        {"strings", 48, 108, 30, 70, 20}, {"pad", 89, 104, 64, 60, 60},
        {"piano", 0, 127, 80, 55, 0},     {"bass", 33, 127, 64, 8, 0},
        {"arp", 80, 112, 100, 40, 30},    {"drums", 16, 96, 64, 22, 0, true},
    };
    const char* themeA =
        "/8-----cb--a---9a|-----8--6-----7-|7--8--a---/c---b-|--------c-b-a-9-|"
        "/8-----cb--a---9a|------c---d---^e-|d-----c-b---a-b-|9-----------9-b-";
    const char* themeB =
        ">c--c--d-c-------|b-----9-------ab|>c--b--a-9---7-9-|a-----8-----b-c-|"
        ">d--d--e-d-------|b-----/e-------d-|c-d-c-a-----9-a-|9-------c-------";
    const char* groove = "x.....x...x.....";
    const char* lift = "x.....x.x.x...x.";
    const char* backbeat = "....X..g....X..g";
    const char* hats = "x.x.X.x.x.x.X.x.";
    const char* hats16 = "xgxgXgxgxgxgXgxg";
    const char* arp16 = "1358853113588531";
    const char* bass = "1.18.1.81.18.5.n";
    s.sections = {
        // The intro: the arpeggio and the bass's pulse, the beat coming in, a fill, the pickup.
        {'i',
         "116(45M)",
         112,
         124,
         {Pattern("arp", arp16, 2, 80), Held("pad", "x-------", "158", 1, 60),
          Bass("1.1.1.1.1.1.1.1.|1.1.1.1.1.1.1.1.|1.1.1.1.1.1.1.1.|1.1.1.1.1.1.n.n.", -1, 92),
          Melody("lead", "................|................|................|........^8-a-b-c-", 1,
                 96),
          Drum(kKick, "x...x...x...x...", 98),
          Drum(kClosedHat, "................|x.x.x.x.x.x.x.x.|xgxgxgxgxgxgxgxg|x.x.x.x.x.......",
               58),
          Drum(kSnare, "................|................|....x.......x...|x...x.x.x.xxXxXX", 80),
          Drum(kLowTom, "................|................|................|..............xx",
               92)}},
        {'A', "1637/316/3(42/3)5M", 116, 116,
         Join({{Melody("lead", themeA, 1, 100), CrashIn(8), Bass(bass, -1, 94),
                Held("pad", "x-------", "158", 1, 54), Pattern("arp", "1...5...8...5...", 3, 62)},
               Kit(8, groove, backbeat, kClosedHat, hats)})},
        // The hook, twice: brass stabs on its rhythm, three, three and two.
        {'B', "6751/347(36)5M", 110, 114,
         Join({{Melody("lead", themeB, 1, 104), Chord("brass", ">x..x..x.", "135", 1, 84),
                CrashIn(8), Bass("1.18.18.1.18.1n.", -1, 96),
                Held("strings", "x-------", "358", 1, 56)},
               Kit(8, lift, backbeat, kClosedHat, hats16, 1)})},
        // The bridge: the piano sings, a third below itself, over held strings at half time.
        {'C', "641/35M64(73)5M", 102, 118,
         Join({{Melody("piano",
                       "a---8---6---8-a-|b---a-8-6-------|8-------8-a-c---|b-------9-----c-|"
                       "a---8---6---8-a-|d---c-b-a-----b-|b-------9-a-b-c-|9---------------",
                       1, 108),
                Melody("piano",
                       "a---8---6---8-a-|b---a-8-6-------|8-------8-a-c---|b-------9-----c-|"
                       "a---8---6---8-a-|d---c-b-a-----b-|b-------9-a-b-c-|9---------------",
                       0, 80, -2),
                Held("strings", "x-------", "1358", 1, 74), Bass("1---1-5-1---1-n-", -1, 90),
                CrashIn(8)},
               Kit(8, "x.........x.....", "........X.......", kRide, "x.x.x.x.x.x.x.x.", 5, -6)})},
        // A false return: A's first half on the brass, the strings answering above, into a roll.
        {'D',
         "1637/3",
         122,
         126,
         {Melody("brass", "/8-----cb--a---9a|-----8--6-----7-|7--8--a---c---b-|--------c-b-a-9-", 1,
                 104),
          Melody("strings", "3-------5-------|6-----------5-6-|5-------3-------|2-----------4-5-",
                 2, 78),
          Bass(bass, -1, 98), Held("pad", "x-------", "158", 1, 54),
          Drum(kKick, "x.....x.x.x...x.|x.....x.x.x...x.|x.....x.x.x...x.|x...x...x...x...", 100),
          Drum(kSnare, "....X..g....X..g|....X..g....X..g|....X..g....X..g|x.x.x.x.xxxxXXXX", 92),
          Drum(kClosedHat, "xgxgXgxgxgxgXgxg|xgxgXgxgxgxgXgxg|xgxgXgxgxgxgXgxg|................",
               62)}},
        // The climax: the hook on the lead an octave up, the band at full expression, then a tag of
        // four bars
        // that turns round, two chords a bar, up to the top. The brass doubles the hook an
        // octave down, where the lead played it before, and the strings play a line of their
        // own against it.
        {'E', "6751/347(36)5M(67)(51)(47)5M", 127, 127,
         Join({{Melody("lead",
                       ">c--c--d-c-------|b-----9-------ab|>c--b--a-9---7-9-|a-----8-----b-c-|"
                       ">d--d--e-d-------|b-----/e-------d-|c-d-c-a-----9-a-|9-------c-------|"
                       "d-c-b-a-b-c-^d---|c-b-a-9-a-b-^c---|b-a-9-7-9-a-^b---|/9-----------b-c-",
                       2, 110),
                Melody("brass",
                       ">c--c--d-c-------|b-----9-------ab|>c--b--a-9---7-9-|a-----8-----b-c-|"
                       ">d--d--e-d-------|b-----e-------d-|c-d-c-a-----9-a-|9-------c-------|"
                       "d-c-b-a-b-c-d---|c-b-a-9-a-b-c---|b-a-9-7-9-a-b---|9-----------b-c-",
                       1, 92),
                // The strings' own line under the hook: long notes that move against it.
                Melody("strings",
                       "a-------8-------|9-------b-------|9-------7-------|8-------a-------|"
                       "b-------a-------|9-------7-------|a---------------|9-------b-------|"
                       "a-------b-------|9-------8-------|8-------7-------|5---------------",
                       0, 84),
                CrashIn(12), Bass("1.18.18.1.18.1n.", -1, 98)},
               Kit(12, lift, backbeat, kClosedHat, hats16, 0, 6)})},
        // The cadence: a run home, and the last chord held by the band while the drums keep time
        // into the next track.
        {'Z',
         "(42/3)5M11",
         127,
         118,
         {Melody("lead", "a-b-c-d-c-b-a-9-|9-------c---b---|/8---------------|----------------", 1,
                 106),
          Held("brass", "x---x---|x-------|x-------|--------", "1358", 1, 92),
          Held("strings", "x---x---|x-------|x-------|--------", "1358", 1, 82),
          Bass("1---1---|1---1---|1-------|--------", -1, 98),
          Drum(kKick, "x.....x.x.x.....|x.....x.x...x.x.|X...............|x...x...x...x...", 106),
          Drum(kSnare, "....X.......X..g|....X...x.xxXXXX|................|....x.......x.xx", 98),
          Drum(kClosedHat, "................|................|..x...x...x...x.|x.x.x.x.x.x.x.x.",
               56),
          Drum(kCrash, "X...............|................|X...............|................", 96),
          Drum(kLowTom, "................|..............xx|................|................",
               96)}},
    };
    return s;
}

// Middle: E phrygian at 150, tense, in riff form: four bars of the gallop riff; the verse, twelve
// bars (the theme leaning on the flat second, then a third phrase that answers it) over
// double-tracked chugs on E2 and a string ostinato split left and right; six bars that climb
// over brass stabs; the bridge, an oboe over a choir, the guitars muted under it; four bars of
// stop-time, the brass alone with the band's hits; the climb again with a horn a third below;
// the riff again; and the phrygian cadence, F to E. Tight: the kick and the chugs on the grid,
// nothing pushed. The lead, a thick synth lead rather than a guitar, bends into its long notes.
Score Middle() {
    Score s{};
    s.title = "bgm02";
    s.tonic = 40;  // E2
    s.scale = kPhrygian;
    s.bpm = 150;
    s.seconds = TrackSeconds(kSecondTrack);  // 51 bars (81.6 s), the last chord ringing on
    s.form = "iABCDEFZ";
    s.melodySections = "ABE";
    s.human = true;
    s.swing = 0.0;
    s.snareBehind = 0.002;
    s.offbeatsAhead = 0.0;
    s.drift = 0.003;
    s.bassCeiling = 10;  // the bass from E1 to D2: no root under the low E
    s.instruments = {
        {"lead", 87, 107, 64, 40, 20},     {"chugL", 30, 110, 8, 24, 0},
        {"chugR", 29, 127, 120, 24, 0},    {"brass", 61, 101, 84, 55, 0},
        {"horn", 60, 108, 44, 55, 0},      {"choir", 52, 115, 64, 80, 20},
        {"stringsL", 45, 122, 18, 60, 10}, {"stringsR", 45, 127, 110, 60, 10},
        {"oboe", 68, 124, 72, 60, 0},      {"piano", 0, 127, 40, 50, 0},
        {"bass", 34, 127, 64, 8, 0},       {"drums", 16, 96, 64, 24, 0, true},
    };
    // The verse: the theme (the flat second leaned on), then a phrase that answers it.
    const char* verse =
        "8..8..9-----8---|a---9---8---6-78|-..8..9---/a-----|b-------a-9-a-b-|"
        "c---b---a---8---|9---a---b---d---|c-d-c-a-8-a-c-a-|^9---8-----------|"
        "b..b..c-----b---|d---c---b---a-9a|/d-----c-b-a-9-a-|^9-------8-------";
    const char* climb =
        "b-c-b-a-b-------|a-------8-----9a|b---a-9-7---9-a-|/6-------9---b-c-|"
        "9-a-9-7-6-7-9-a-|^9---------------";
    const char* gallop = "x.xxx.xxx.xxx.xx";  // the riff's rhythm: an eighth and two sixteenths
    const char* chugs = "x..x..x...x.x...";
    const char* kick = "x..x..x...x..x..";
    const char* backbeat = "....X.......X..g";
    const char* hats = "x.x.x.x.x.x.x.x.";
    const char* ostinato = "1121112111211121";
    const char* ostinatoHigh = "8898889888988898";
    s.sections = {
        // The riff: the chugs gallop on E2 and F2, the toms answer, the strings come in.
        {'i',
         "12(12)(27)",
         116,
         124,
         {Chord("chugL", gallop, "158", 0, 100), Chord("chugR", gallop, "15", 0, 94),
          Bass("1.111.111.111.11", -1, 92),
          Pattern("stringsL", "................|................|1121112111211121|1121112111211121",
                  1, 92),
          Drum(kKick, "x.xxx.xxx.xxx.xx", 96),
          Drum(kFloorTom, "x.......x.......|x.......x.......|x...x...x...x...|x.x.x.x.x.x.xxxx",
               88),
          Drum(kSnare, "....X.......X...|....X.......X...|....X.......X...|....X...x.x.XXXX", 88),
          Drum(kCrash, "X...............|................|X...............|................", 90)}},
        {'A', "121712614(27)(67)(21)", 116, 118,
         Join({{Melody("lead", verse, 2, 100), Chord("chugL", chugs, "158", 0, 100),
                Chord("chugR", chugs, "15", 0, 94), Pattern("stringsL", ostinato, 2, 116),
                Pattern("stringsR", ostinatoHigh, 1, 112), Bass("1..1..1...1.1-8.", -1, 96),
                CrashIn(12)},
               Kit(12, kick, backbeat, kClosedHat, hats, 2)})},
        {'B', "4672(67)2", 120, 122,
         Join({{Melody("lead", climb, 2, 104), Chord("brass", ">x.x...x.", "135", 2, 86),
                Chord("chugL", gallop, "158", 0, 100), Chord("chugR", gallop, "15", 0, 94),
                Bass("1.181.1.1.181.n.", -1, 96), Held("choir", "x-------", "135", 2, 64)},
               Kit(6, "x.xxx.xxx.xxx.xx", backbeat, kClosedHat, "xxxxXxxxxxxxXxxx", 3)})},
        // The bridge: the oboe over the choir and piano, the guitars muted to a pulse.
        {'C', "6711/36722", 110, 118,
         Join({{Melody("oboe",
                       "8-------6-----78|--7-----9-----a9|8---------------|5-------7-----89|"
                       "8-------a-------|9-------7-----89|9-------------a-|9---8-------9---",
                       2, 100),
                Held("choir", "x-------", "135", 2, 76), Pattern("piano", "1358a853", 1, 82),
                Chord("chugL", "x.x.x.x.x.x.x.x.", "15", 0, 70),
                Chord("chugR", "x.x.x.x.x.x.x.x.", "15", 0, 68), Bass("1---5---1---5-n-", -1, 88)},
               Kit(8, "x.........x.....", "........X.......", kRide, "x.x.x.x.x.x.x.x.", 2, -8)})},
        // Stop-time: the brass alone on the theme, the band striking with it and falling silent.
        {'D',
         "1217",
         118,
         126,
         {Melody("brass", "8..8..9-----8---|a---9---8---6-78|-..8..9---a-----|b-------a-9-a-b-", 2,
                 104),
          Melody("horn", "c---b---|a---9---|8---a---|9---7---", 1, 86),
          Chord("chugL", "x..x..x.........|x..x..x.........|x..x..x.........|x..x..x.x.x.xxxx",
                "158", 0, 104),
          Chord("chugR", "x..x..x.........|x..x..x.........|x..x..x.........|x..x..x.x.x.xxxx",
                "15", 0, 98),
          Bass("1..1..1.........|1..1..1.........|1..1..1.........|1..1..1.1.1.1111", -1, 98),
          Drum(kKick, "x..x..x.........|x..x..x.........|x..x..x.........|x..x..x.x.x.xxxx", 104),
          Drum(kCrash, "X.....X.........|X.....X.........|X.....X.........|X.....X.........", 92),
          Drum(kSnare, "................|................|................|........x.xxXXXX", 94)}},
        {'E', "4672(46)2(67)2", 127, 127,
         Join({{Melody("lead",
                       "b-c-b-a-b-------|a-------8-----9a|b---a-9-7---9-a-|/6-------9---b-c-|"
                       "d-c-b-c-d-------|a-8-6-8-a-------|9-a-9-7-6-7-9-a-|^9---------------",
                       2, 106),
                // The horn's own line against the climb, in long notes.
                Melody("horn",
                       "8-------6-------|a-------8-------|9-------b-------|6---------------|"
                       "8-------a-------|9-------6-------|a-------9-------|6---------------",
                       1, 90),
                Chord("brass", ">x.x...x.", "135", 2, 88), Chord("chugL", gallop, "158", 0, 104),
                Chord("chugR", gallop, "15", 0, 98), Pattern("stringsL", ostinato, 2, 116),
                Bass("1.181.1.1.181.n.", -1, 98), CrashIn(8),
                Held("choir", "x-------", "135", 2, 66)},
               Kit(8, "x..x..x.x.x..x..", backbeat, kRide, "x.x.X.x.x.x.X.x.", 3, 6)})},
        // The riff again, the lead's head motif over it, then the turn home.
        {'F', "121261", 120, 118,
         Join({{Melody("lead",
                       "8..8..9-----8---|a---9---8---6-78|8..8..9-----8---|a---9---8---6---|"
                       "5-6-8-a-cdcbc-a-|^9---8-----------",
                       2, 100),
                Chord("chugL", gallop, "158", 0, 100), Chord("chugR", gallop, "15", 0, 94),
                Pattern("stringsL", ostinato, 2, 116), Pattern("stringsR", ostinatoHigh, 1, 112),
                Bass("1..1..1...1.1-8.", -1, 96), CrashIn(6),
                Held("choir", "x-------", "135", 2, 64)},
               Kit(6, kick, backbeat, kClosedHat, hats, 1)})},
        // The phrygian cadence, F to E, and the last chord held while the drums keep time.
        {'Z',
         "211",
         120,
         100,
         {Melody("lead", "9-a-9-7-9-a-b-9-|/8---------------|----------------", 2, 104),
          Held("brass", "x-------|x-------|--------", "135", 2, 90),
          Held("choir", "x-------|x-------|--------", "135", 2, 74),
          Chord("chugL", "x..x..x.x.x.x.xx|x---------------|----------------", "158", 0, 104),
          Chord("chugR", "x..x..x.x.x.x.xx|x---------------|----------------", "15", 0, 102),
          Bass("1..1..1.1.1.1.11|1---------------|----------------", -1, 96),
          Drum(kKick, "x..x..x.x.x.x.xx|X...............|x..x..x...x..x..", 100),
          Drum(kSnare, "....X.......XXXX|................|....x.......x.xx", 98),
          Drum(kClosedHat, "................|..x...x...x...x.|x.x.x.x.x.x.x.x.", 58),
          Drum(kCrash, "X...............|X...............|................", 96)}},
    };
    return s;
}

// Final approach: C harmonic minor at 164, driving, four on the floor, in build-and-drop form:
// six bars that build from the arpeggio, the pad, the bass and the kick; the A theme over a bass
// that steps into each chord; the hook (B) over synth-brass stabs; four bars of strings that
// climb over a half-time beat that builds; the drop, ten bars a tone higher, B on the lead
// against a line of the synth brass's own and a tag that climbs the harmonic minor to the top;
// and the cadence at 58.5 s. The real dominant (major, from the raised seventh) pulls every
// phrase home. The groove shuffles a little, the off-beats laid back. The track also plays out
// the lap, where the next lap's opening (A minor) starts over it at 59.73 s: from there it is a
// bed (below) in A minor on the opening's grid.
Score FinalApproach() {
    Score s{};
    s.title = "bgm03";
    s.tonic = 36;  // C2
    s.scale = kHarmonicMinor;
    s.bpm = 164;
    // 40 bars to 58.5 s, the bed's 13 from the next lap's opening (59.73 s) to 82.0 s, ringing on.
    s.seconds = TrackSeconds(kThirdTrack);
    s.form = "iABCEZQ";
    s.melodySections = "ABE";
    s.human = true;
    s.swing = 0.12;
    s.snareBehind = 0.004;
    s.offbeatsAhead = -0.003;
    s.drift = 0.004;
    s.instruments = {
        {"lead", 80, 88, 64, 40, 30},    {"synbrass", 62, 92, 44, 50, 10},
        {"strings", 48, 85, 96, 70, 20}, {"pad", 89, 95, 64, 70, 50},
        {"arp", 81, 112, 24, 40, 20},    {"bass", 38, 119, 64, 8, 0},
        {"choir", 52, 127, 40, 90, 30},  {"timpani", 47, 127, 64, 70, 0},
        {"harp", 46, 127, 84, 70, 0},    {"drums", 16, 90, 64, 22, 0, true},
    };
    const char* themeA =
        "/8--5--8-a---c---|--b---a-------ab|b---a-8-6-----78|7-------5-7-9-7-|"
        "8--5--8-a---/c---|--b---a-------ab|9-7-5-7-9-b-d-c-|8-----------7-5-";
    const char* themeB =
        "6-8-a---8-6-----|/b-----a---8---9-|a--a--c-a-------|9-------7---9-b-|"
        "6-8-6---5-6---8a|b-----a-8-------|7-9-b-9-7-9-b-d-|^c---------------";
    const char* four = "x...x...x...x...";
    const char* backbeat = "....X.......X..g";
    const char* offHats = "..x...x...x...x.";
    const char* hats16 = "xxXxxxXxxxXxxxXx";
    const char* arp16 = "1585158515851585";
    s.sections = {
        // The build: the arpeggio, the pad, the bass and the kick, then the hats, the snare, a
        // roll.
        {'i',
         "11651(45)",
         112,
         126,
         {Pattern("arp", arp16, 3, 72), Held("pad", "x-------", "1358", 1, 60),
          Bass("1.181.181.181.18|1.181.181.181.18|1.181.181.181.18|1.181.181.181.18|"
               "1.181.181.181.18|1.181.181.1n1.1n",
               0, 94),
          Drum(kKick, four, 98),
          Drum(kOpenHat,
               "................|..x...x...x...x.|..x...x...x...x.|..x...x...x...x.|"
               "..x...x...x...x.|..x...x...x...x.",
               58),
          Drum(kSnare,
               "................|................|................|................|"
               "....X.......X...|x.x.x.x.xxxxXXXX",
               84),
          Drum(kCrash,
               "................|................|X...............|................|"
               "................|................",
               88)}},
        {'A', "164516/35(15)", 116, 116,
         Join({{Melody("lead", themeA, 2, 100), Bass("1.181.181.181.1n", 0, 96), CrashIn(8),
                Held("pad", "x-------", "1358", 1, 56)},
               Kit(8, four, backbeat, kOpenHat, offHats, 4)})},
        // The hook, over stabs that hit on the one and push the off-beat after it.
        {'B', "6415/36455", 120, 120,
         Join({{Melody("lead", themeB, 2, 102), Chord("synbrass", ">x...x.x.", "135", 2, 86),
                Bass("1.5.8.5.1.5.8.n.", 0, 96), CrashIn(8),
                Held("strings", "x---x---", "1358", 1, 70)},
               Kit(8, four, backbeat, kClosedHat, hats16, 5)})},
        // The bridge: strings climb over a half-time beat that builds, and the arpeggio returns.
        {'C',
         "4565",
         100,
         124,
         {Melody("strings", "4-----6---------|7-----9-------ab|a-----8-----a-b-|7---------------",
                 2, 96),
          Held("pad", "x-------", "1358", 1, 66), Pattern("arp", arp16, 3, 62),
          Bass("1...1...1...1.n.", 0, 90),
          Drum(kKick, "x.......x.......|x.......x.......|x...x...x...x...|x...x...x...x...", 96),
          Drum(kSnare, "........X.......|........X.......|....X.......X...|x.x.x.x.xxxxXXXX", 86),
          Drum(kClosedHat, "x.x.x.x.x.x.x.x.", 54), CrashIn(4)}},
        // The drop, a tone higher (D harmonic minor) to the end: B whole on the lead with a line
        // of the synth brass's own against it, then two bars that climb to the leading tone and
        // fall.
        {'E', "64156455(64)5", 127, 127,
         Join({{Melody("lead",
                       "6-8-a---8-6-----|/b-----a---8---9-|a--a--c-a-------|9-------7---9-b-|"
                       "6-8-6---5-6---8a|b-----a-8-------|7-9-b-9-7-9-b-d-|^c---------------|"
                       "d-c-b-a-b-c-d-c-|/e-------d-c-b-9-",
                       2, 106),
                // The synth brass's own line against the hook, in long notes.
                Melody("synbrass",
                       "8-------a-------|6-------8-------|5-------a-------|7-------9-------|"
                       "8-------6-------|6-------4-------|7-------b-------|9-------7-------|"
                       "a-------8-------|9-------7-------",
                       1, 92),
                Held("strings", "x---x---", "1358", 1, 76), Bass("1.5.8.5.1.5.8.n.", 0, 98),
                CrashIn(10)},
               Kit(10, four, backbeat, kRide, "x.x.X.x.x.x.X.x.", 4, 6)}),
         2},
        {'Z',
         "(45)511",
         126,
         118,
         {Melody("lead", "a-b-c-d-c-b-a-9-|7-9-b-9-7-9-b-d-|/c-------8-------|----------------", 2,
                 104),
          Held("synbrass", "x---x---|x-------|x-------|--------", "1358", 1, 90),
          Held("strings", "x---x---|x-------|x-------|--------", "1358", 1, 80),
          Bass("1.1.1.1.1.1.1.1.|1.1.1.1.1.1.1.1.|1---------------|----------------", 0, 98),
          Drum(kKick, "x...x...x...x...|x...x...x.x.x...|X...............|x...x...x...x...", 104),
          Drum(kSnare, "....X.......X...|....X...x.xxXXXX|................|....x.......x.xx", 96),
          Drum(kOpenHat, "................|................|..x...x...x...x.|..x...x...x...x.", 58),
          Drum(kCrash, "X...............|................|X...............|................", 96)},
         2},
        // The bed, in A minor at the opening's tempo, on the opening's own chords and bar lines
        // from the second the next lap's opening starts over it (the shortest slot of the
        // track's, 59.73 s), so that the two agree wherever they meet; the cadence's last chord
        // rings until then. In the middle of the lap it plays alone, and its last chord leads
        // into the opening as it starts. It keeps out of the opening's way, in registers the
        // opening leaves free, and in time with it: a bass in eighths on A2 to G3 over the
        // opening's own bass, timpani on beats one and three, claps on two and four where the
        // opening's snare plays, maracas in eighths, a choir holding the opening's chords in its
        // pad's own voicing, and a harp high over the opening's lead.
        {'Q',
         "116(45M)1637/316/3(42/3)5M6",
         108,
         100,
         {Held("choir", "x-------", "158", 2, 92), Pattern("harp", "15851585", 4, 110),
          Bass("1.1.1.1.1.1.1.1.", 1, 84), Pattern("timpani", "1.......5.......", 1, 110),
          Drum(kClap, "....x.......x...", 84), Drum(kMaracas, "x.x.X.x.x.x.X.x.", 74)},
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
