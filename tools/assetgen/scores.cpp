// The three tracks' scores. Each has its own key, tempo, instruments and themes: an A theme, a
// contrasting B, a quieter bridge with a melody of its own, then A and B again in new colours
// (another lead, a countermelody, a harmony a third below), and a cadence.

#include "assetgen/score.h"

namespace {

constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// General MIDI drum notes.
constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49, kFloorTom = 41;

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

// A crash on the section's first beat.
Line CrashIn(int bars) {
    static const char* kOne = "x...............";
    static const char* kTwo = "x...............|................";
    static const char* kFour =
        "x...............|................|................|................";
    return Drum(kCrash, bars == 1 ? kOne : bars == 2 ? kTwo : kFour, 88);
}

// Opening: A minor at 140, hopeful and steady. A rising theme asks on the dominant; B climbs
// higher over brass stabs; the bridge is a piano over strings and harp; A returns on the brass
// section with the saw lead a third below and a string countermelody above.
Score Opening() {
    Score s{};
    s.title = "bgm01";
    s.tonic = 45;  // A2
    s.scale = kMinor;
    s.bpm = 140;
    s.seconds = 82.0;  // ends before the next cue, 2490 steps after its own
    s.form = "igABCDEZ";
    s.melodySections = "ABDE";
    s.instruments = {
        {"lead", 81, 108, 64, 45, 25},   {"brass", 61, 88, 52, 55, 10},
        {"strings", 48, 88, 34, 70, 20}, {"counter", 48, 84, 96, 65, 20},
        {"pad", 89, 76, 64, 60, 60},     {"harp", 46, 100, 28, 60, 0},
        {"piano", 0, 127, 72, 55, 0},    {"bass", 33, 84, 64, 8, 0},
        {"arp", 80, 70, 98, 40, 30},     {"drums", 16, 92, 64, 22, 0, true},
    };
    const char* themeA = "8--cb-a-|a---8-6-|7--8a-c-|b-----7-|8--cb-a-|a---c-d-|d--cb-a-|9-------";
    const char* themeB = "c-c-d-c-|b---9---|c-b-a-9-|a---8---|d-d-e-d-|b---e---|c-d-c-a-|9---c---";
    const char* groove = "x.....x...x.....";
    const char* backbeat = "....x.......x...|....x.......x...|....x.......x...|....x.......x.xx";
    const char* liftKick = "x.....x.x.x.....";
    const char* liftHats = "xxXxxxXxxxXxxxXx";
    const char* arp16 = "1358853113588531";
    s.sections = {
        {'i',
         "1637",
         70,
         104,
         {Chord("pad", "x-------", "1358", 1, 62), Chord("strings", "x-------", "135", 1, 70),
          Pattern("harp", "1358a853", 1, 78), Pattern("bass", "1-------", 0, 70),
          Drum(kSnare, "................|................|................|........x.x.xxxx", 58)}},
        {'g',
         "1637",
         106,
         106,
         {CrashIn(4), Drum(kKick, groove, 100), Drum(kSnare, backbeat, 92),
          Drum(kClosedHat, "x.x.x.x.x.x.x.x.", 66), Pattern("bass", "1-81-8-5", 0, 94),
          Pattern("arp", arp16, 2, 74), Chord("pad", "x-------", "1358", 1, 58)}},
        {'A',
         "16371645M",
         110,
         110,
         {Melody("lead", themeA, 1, 100), CrashIn(4), Drum(kKick, groove, 100),
          Drum(kSnare, backbeat, 92), Drum(kClosedHat, "x.x.x.x.x.x.x.x.", 64),
          Pattern("bass", "1-81-8-5", 0, 94), Pattern("arp", arp16, 2, 58),
          Chord("pad", "x-------", "1358", 1, 58)}},
        {'B',
         "67514735M",
         118,
         118,
         {Melody("lead", themeB, 1, 102), Chord("brass", "x..x..x.", "135", 1, 84), CrashIn(4),
          Drum(kKick, liftKick, 102), Drum(kSnare, backbeat, 94), Drum(kClosedHat, liftHats, 58),
          Pattern("bass", "18181815", 0, 96), Chord("pad", "x-------", "1358", 1, 58)}},
        {'C',
         "641567",
         76,
         86,
         {Melody("piano", "a---8---|6---8---|c-------|b---9---|a---c---|b-------", 1, 84),
          Chord("strings", "x-------", "1358", 1, 56), Pattern("harp", "1358a853", 1, 62),
          Pattern("bass", "1-------", 0, 72),
          Drum(kSnare,
               "................|................|................|................|........"
               "........|x.x.x.x.xxxxXXXX",
               60)}},
        {'D',
         "16371645M",
         124,
         124,
         {Melody("brass", themeA, 1, 104), Melody("lead", themeA, 1, 74, -2),
          Melody("counter",
                 "3---5---|6---5---|5---3---|2---4---|3---5---|6---8---|6---4---|5-------", 2, 78),
          CrashIn(4), Drum(kKick, liftKick, 104), Drum(kSnare, backbeat, 96),
          Drum(kClosedHat, liftHats, 60), Pattern("bass", "18181815", 0, 98),
          Pattern("arp", arp16, 2, 56), Chord("pad", "x-------", "1358", 1, 58)}},
        {'E',
         "675145M",
         126,
         127,
         {Melody("lead", "c-c-d-c-|b---9---|c-b-a-9-|a---8---|d-d-e-d-|9---c---", 1, 104),
          Melody("brass", "c-c-d-c-|b---9---|c-b-a-9-|a---8---|d-d-e-d-|9---c---", 1, 84, -2),
          Chord("strings", "x---x---", "1358", 1, 74), CrashIn(4), Drum(kKick, liftKick, 104),
          Drum(kSnare, backbeat, 96), Drum(kClosedHat, liftHats, 60),
          Pattern("bass", "18181815", 0, 98), Chord("pad", "x-------", "1358", 1, 58)}},
        {'Z',
         "71",
         127,
         120,
         {Melody("lead", "b-a-9-b-|8-------", 1, 104), Chord("brass", "x-------", "1358", 1, 92),
          Chord("strings", "x-------", "1358", 1, 80), Pattern("bass", "1-------", 0, 98),
          Drum(kKick, "x.....x.x.......|x...............", 104),
          Drum(kSnare, "....x.......xxxx|................", 96), CrashIn(2),
          Chord("pad", "x-------", "1358", 1, 60)}},
    };
    return s;
}

// Middle: E phrygian at 150, tense. The theme leans on the flat second over chugging guitars and
// a string ostinato; B climbs over brass stabs; the bridge is an oboe over a choir at half time;
// A returns on the brass section with a horn countermelody, B with a horn a third below; the
// phrygian cadence (F to E) ends it.
Score Middle() {
    Score s{};
    s.title = "bgm02";
    s.tonic = 40;  // E2
    s.scale = kPhrygian;
    s.bpm = 150;
    s.seconds = 82.4;
    s.form = "iABCDEFZ";
    s.melodySections = "ABDE";
    s.instruments = {
        {"guitar", 29, 112, 60, 40, 10}, {"rhythm", 30, 90, 30, 30, 0},
        {"brass", 61, 80, 88, 55, 0},    {"horn", 60, 88, 42, 55, 0},
        {"choir", 52, 80, 64, 80, 20},   {"strings", 48, 120, 100, 65, 10},
        {"oboe", 68, 112, 70, 60, 0},    {"piano", 0, 110, 40, 50, 0},
        {"bass", 34, 96, 64, 8, 0},      {"drums", 0, 100, 64, 24, 0, true},
    };
    const char* themeA = "8.8.9-8-|a-9-8-6-|8.8.9-a-|b---a-9-|8.8.9-8-|a-9-8-6-|5-6-8-a-|9-8-----";
    const char* themeB = "b-b-c-b-|a---8---|b-a-9-7-|6-----9-|d-d-c-b-|a-8-6-8-|9-a-9-7-|6-------";
    const char* ostinato = "1121112111211121";
    const char* chugs = "x..x..x...x.x...";
    const char* kick = "x..x..x...x..x..";
    const char* backbeat = "....x.......x...|....x.......x...|....x.......x...|....x.......x.xx";
    s.sections = {
        {'i',
         "1217",
         60,
         100,
         {Pattern("strings", ostinato, 1, 70), Chord("choir", "x-------", "135", 2, 70),
          Pattern("bass", "1-------", 0, 70),
          Drum(kFloorTom, "x.......x.......|x.......x.......|x.......x.......|x...x...x.x.xxxx",
               72)}},
        {'A',
         "12171261",
         110,
         110,
         {Melody("guitar", themeA, 2, 100), Chord("rhythm", chugs, "158", 1, 80),
          Pattern("strings", ostinato, 2, 56), Pattern("bass", "111211-8", 0, 88), CrashIn(4),
          Drum(kKick, kick, 86), Drum(kSnare, backbeat, 94),
          Drum(kClosedHat, "x...x...x...x...", 68), Drum(kOpenHat, "..x...x...x...x.", 60)}},
        {'B',
         "46724622",
         118,
         118,
         {Melody("guitar", themeB, 2, 102), Chord("brass", "x..x..x.", "135", 2, 84),
          Chord("rhythm", chugs, "158", 1, 80), Pattern("bass", "1181-181", 0, 90), CrashIn(4),
          Drum(kKick, "x..x..x.x.x..x..", 88), Drum(kSnare, backbeat, 96),
          Drum(kClosedHat, "xxxxxxxxxxxxxxxx", 52), Drum(kOpenHat, "..x...x...x...x.", 58),
          Chord("choir", "x-------", "135", 2, 62)}},
        {'C',
         "67116722",
         84,
         92,
         {Melody("oboe", "8---6---|7---9---|8-------|5---7---|8---a---|9---7---|9-------|8---9---",
                 2, 90),
          Chord("choir", "x-------", "135", 2, 66), Pattern("piano", "1358a853", 1, 62),
          Pattern("bass", "1---5---", 0, 72), Drum(kKick, "x.........x.....", 78),
          Drum(kSnare, "........x.......", 70), Drum(kClosedHat, "x.x.x.x.x.x.x.x.", 44)}},
        {'D',
         "12171261",
         124,
         124,
         {Melody("brass", themeA, 2, 104),
          Melody("horn", "c---b---|a---9---|8---a---|9---7---|c---b---|d---c---|a---8---|8-------",
                 1, 86),
          Chord("rhythm", chugs, "158", 1, 82), Pattern("strings", ostinato, 2, 56),
          Pattern("bass", "1181-181", 0, 90), CrashIn(4), Drum(kKick, "x..x..x.x.x..x..", 88),
          Drum(kSnare, backbeat, 96), Drum(kClosedHat, "xxxxxxxxxxxxxxxx", 52),
          Drum(kOpenHat, "..x...x...x...x.", 58)}},
        {'E',
         "46724622",
         127,
         127,
         {Melody("guitar", themeB, 2, 104), Melody("horn", themeB, 2, 80, -2),
          Chord("brass", "x..x..x.", "135", 2, 84), Chord("rhythm", chugs, "158", 1, 82),
          Pattern("bass", "1181-181", 0, 90), CrashIn(4), Drum(kKick, "x..x..x.x.x..x..", 88),
          Drum(kSnare, backbeat, 96), Drum(kClosedHat, "xxxxxxxxxxxxxxxx", 52),
          Drum(kOpenHat, "..x...x...x...x.", 58), Chord("choir", "x-------", "135", 2, 62)}},
        {'F',
         "1212",
         112,
         96,
         {Pattern("strings", ostinato, 2, 62), Chord("choir", "x-------", "135", 2, 68),
          Chord("rhythm", chugs, "158", 1, 76), Pattern("bass", "111211-8", 0, 86),
          Drum(kKick, kick, 84), Drum(kSnare, backbeat, 88),
          Drum(kClosedHat, "x...x...x...x...", 62)}},
        {'Z',
         "21",
         110,
         110,
         {Melody("guitar", "9-a-9-7-|8-------", 2, 100), Chord("brass", "x-------", "135", 2, 88),
          Chord("choir", "x-------", "135", 2, 70), Pattern("bass", "1-------", 0, 90),
          Drum(kKick, "x..x..x.x.......|x...............", 90),
          Drum(kSnare, "....x.......xxxx|................", 94), CrashIn(2)}},
    };
    return s;
}

// Final approach: C harmonic minor at 164, driving, four on the floor; the real dominant (G
// major) pulls every phrase home. A square lead, B over synth-brass stabs, a string bridge that
// builds, A again on the synth brass with a string countermelody, and a cadence that fades into
// a coda: an open fifth, C and G, held softly to the end. The track also plays out the lap, and
// the next lap's opening (A minor) begins over that coda: C and G sit in both keys.
Score FinalApproach() {
    Score s{};
    s.title = "bgm03";
    s.tonic = 36;  // C2
    s.scale = kHarmonicMinor;
    s.bpm = 164;
    s.seconds = 82.5;
    s.form = "iABCDEZQ";
    s.melodySections = "ABDE";
    s.instruments = {
        {"lead", 80, 104, 64, 40, 30},      {"synbrass", 62, 90, 44, 50, 10},
        {"strings", 48, 86, 96, 70, 20},    {"pad", 89, 84, 64, 70, 50},
        {"arp", 81, 84, 24, 40, 20},        {"bass", 38, 90, 64, 8, 0},
        {"haze", 49, 80, 88, 80, 40},       {"celesta", 8, 70, 40, 80, 0},
        {"drums", 16, 86, 64, 22, 0, true},
    };
    const char* themeA = "8-5-8-a-|c-b-a---|b-a-8-6-|7---5---|8-5-8-a-|c-b-a---|9-7-5-7-|8-----5-";
    const char* themeB = "6-6-8-6-|b---a-8-|a-a-c-a-|9---7---|6-6-8-6-|b---a-8-|7-9-b-9-|7-------";
    const char* four = "x...x...x...x...";
    const char* backbeat = "....x.......x...|....x.......x...|....x.......x...|....x.....x.xxxx";
    const char* arp16 = "1358853113588531";
    s.sections = {
        {'i',
         "1645",
         82,
         118,
         {Pattern("arp", arp16, 2, 66), Chord("pad", "x-------", "1358", 1, 62),
          Pattern("bass", "1-------", 0, 76),
          Drum(kKick, "................|................|x...x...x...x...|x...x...x...x...", 96),
          Drum(kSnare, "................|................|................|x.x.x.x.xxxxXXXX", 70)}},
        {'A',
         "16451651",
         112,
         112,
         {Melody("lead", themeA, 2, 100), Pattern("bass", "18181818", 0, 96), CrashIn(4),
          Drum(kKick, four, 100), Drum(kSnare, backbeat, 92),
          Drum(kOpenHat, "..x...x...x...x.", 62), Pattern("arp", arp16, 2, 54),
          Chord("pad", "x-------", "1358", 1, 56)}},
        {'B',
         "64156455",
         120,
         120,
         {Melody("lead", themeB, 2, 102), Chord("synbrass", "x..x..x.", "135", 2, 84),
          Pattern("bass", "15851585", 0, 96), CrashIn(4), Drum(kKick, four, 102),
          Drum(kSnare, "....x.......x..x", 94), Drum(kClosedHat, "xxXxxxXxxxXxxxXx", 56),
          Chord("strings", "x---x---", "1358", 1, 68)}},
        {'C',
         "4565",
         88,
         112,
         {Melody("strings", "4---6---|7---9---|a---8---|7-------", 2, 86),
          Chord("pad", "x-------", "1358", 1, 64), Pattern("arp", arp16, 2, 50),
          Pattern("bass", "1-------", 0, 76),
          Drum(kKick, "................|................|x...x...x...x...|x...x...x...x...", 96),
          Drum(kSnare, "................|................|................|x.x.x.x.xxxxXXXX", 72)}},
        {'D',
         "16451651",
         124,
         124,
         {Melody("synbrass", themeA, 2, 104),
          Melody("strings",
                 "3---5---|6---3---|4---6---|7---2---|3---5---|6---8---|7---5---|5-------", 2, 80),
          Pattern("bass", "15851585", 0, 98), CrashIn(4), Drum(kKick, four, 104),
          Drum(kSnare, backbeat, 96), Drum(kClosedHat, "xxXxxxXxxxXxxxXx", 58),
          Pattern("arp", arp16, 2, 52), Chord("pad", "x-------", "1358", 1, 56)}},
        {'E',
         "6415",
         127,
         127,
         {Melody("lead", "6-6-8-6-|b---a-8-|a-a-c-a-|9---7---", 2, 104),
          Melody("synbrass", "6-6-8-6-|b---a-8-|a-a-c-a-|9---7---", 2, 84, -2),
          Chord("strings", "x---x---", "1358", 1, 74), Pattern("bass", "15851585", 0, 98),
          CrashIn(4), Drum(kKick, four, 104), Drum(kSnare, backbeat, 96),
          Drum(kClosedHat, "xxXxxxXxxxXxxxXx", 58)}},
        {'Z',
         "51",
         124,
         60,
         {Melody("lead", "7-9-b-9-|8-------", 2, 102), Chord("synbrass", "x-------", "1358", 1, 92),
          Chord("strings", "x-------", "1358", 1, 80), Pattern("bass", "1-------", 0, 98),
          Drum(kKick, "x.......x.x.x...|x...............", 104),
          Drum(kSnare, "....x...x.xxXXXX|................", 96), CrashIn(2),
          Chord("pad", "x-------", "1358", 1, 60)}},
        // The coda: seventeen bars of C and G, held, with a celesta now and then.
        {'Q',
         "11111111111111111",
         40,
         34,
         {Chord("pad", "x-------|--------|--------|--------", "158", 1, 52),
          Chord("haze", "x-------|--------|--------|--------", "15", 2, 44),
          Pattern("celesta", "8.......|........|5.......|........", 2, 46)}},
    };
    return s;
}

}  // namespace

const Score& ScoreOf(int track) {
    static const Score kScores[3] = {Opening(), Middle(), FinalApproach()};
    return kScores[(track >= 1 && track <= 3) ? track - 1 : 0];
}
