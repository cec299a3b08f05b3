#include "assetgen/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include "assetgen/score.h"
#include "assetgen/soundfont.h"

namespace {

constexpr int kRest = -100;
constexpr int kHold = -101;
constexpr int kApproach = -102;  // 'n' in a pattern: the step into the next chord's bass
constexpr int kNotANote = -999;
constexpr int kDrumChannel = 9;

// General MIDI controllers.
constexpr std::uint8_t kModulation = 1, kDataEntry = 6, kVolume = 7, kPan = 10, kExpression = 11,
                       kReverb = 91, kChorus = 93, kRpnLow = 100, kRpnHigh = 101;
// How far a full pitch bend goes, in semitones: far enough for a slide between a melody's notes.
constexpr int kBendRange = 12;
constexpr std::uint8_t kDrumBank = 128;

// The steps of a line, bar by bar; each entry a degree (or chord step, or drum strength),
// kRest or kHold.
enum class Bend : std::uint8_t { None, Scoop, Slide };
struct Bars {
    std::vector<std::vector<int>> bars;
    std::vector<std::vector<bool>> accents;  // '>' before the step's note
    std::vector<std::vector<Bend>> bends;    // '/' or '^' before it
};

// A key: the tonic's MIDI note in the bass register and the scale above it.
struct Key {
    int tonic;
    std::array<int, 7> scale;
};

// A small, fixed sequence of numbers in [-1, 1], the same on every run: the band's looseness.
class Looseness {
  public:
    explicit Looseness(std::uint64_t seed) : state_(seed) {}
    double Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

  private:
    std::uint64_t state_;
};

struct Chord {
    int root;       // scale degree from 0
    int third = 0;  // forced semitones of the third: 4 major, 3 minor, 0 as the scale has it
    int bass = 0;   // the chord step in the bass: 0 the root, 2 the third, 4 the fifth, 6 the 7th
};
// A section's harmony: each bar's chords (one, or two that share it half and half).
using Harmony = std::vector<std::vector<Chord>>;

class ScoreError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

int StepOf(char c) {
    if (c == 'n') return kApproach;
    if (c == '0') return -1;
    if (c >= '1' && c <= '9') return c - '1';
    if (c >= 'a' && c <= 'e') return 9 + (c - 'a');
    return kNotANote;  // not a note
}

// Drum strengths: 1 ghost, 2 plain, 3 accent.
int DrumOf(char c) {
    return c == 'g' ? 1 : c == 'x' ? 2 : c == 'X' ? 3 : kNotANote;
}

Bars Parse(const Line& line) {
    Bars out;
    std::vector<int> bar;
    std::vector<bool> accent;
    std::vector<Bend> bend;
    bool accentNext = false;
    Bend bendNext = Bend::None;
    const auto close = [&] {
        if (bar.empty()) throw ScoreError("an empty bar");
        if (!out.bars.empty() && bar.size() != out.bars.front().size()) {
            throw ScoreError("bar " + std::to_string(out.bars.size() + 1) + " has " +
                             std::to_string(bar.size()) + " steps where bar 1 has " +
                             std::to_string(out.bars.front().size()));
        }
        if (64 % bar.size() != 0) {
            throw ScoreError("a bar of " + std::to_string(bar.size()) + " steps");
        }
        out.bars.push_back(bar);
        out.accents.push_back(accent);
        out.bends.push_back(bend);
        bar.clear();
        accent.clear();
        bend.clear();
    };
    for (const char* p = line.notes; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ') continue;
        if (c == '|') {
            close();
            continue;
        }
        if (c == '>' && line.kind != LineKind::Drums) {
            accentNext = true;
            continue;
        }
        if ((c == '/' || c == '^') && line.kind == LineKind::Melody) {
            bendNext = c == '/' ? Bend::Scoop : Bend::Slide;
            continue;
        }
        int value = c == '.' ? kRest : c == '-' ? kHold : kNotANote;
        if (value == kNotANote) {
            if (line.kind == LineKind::Drums)
                value = DrumOf(c);
            else if (line.kind == LineKind::Chord)
                value = c == 'x' ? 0 : kNotANote;
            else
                value = StepOf(c);
        }
        if (value == kApproach && line.kind != LineKind::Pattern) value = kNotANote;
        if (value == kNotANote) throw ScoreError(std::string("unknown note '") + c + "'");
        bar.push_back(value);
        accent.push_back(accentNext);
        bend.push_back(bendNext);
        accentNext = false;
        bendNext = Bend::None;
    }
    close();
    return out;
}

Harmony ParseChords(const char* text) {
    Harmony bars;
    bool shared = false;  // inside brackets: the chords share one bar
    bool any = false;     // a chord to modify
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ' || c == '|') continue;
        if (c == '(' && !shared) {
            shared = true;
            bars.emplace_back();
        } else if (c == ')' && shared) {
            if (bars.back().size() != 2) throw ScoreError("a shared bar needs two chords");
            shared = false;
        } else if (c >= '1' && c <= '7') {
            if (!shared) bars.emplace_back();
            bars.back().push_back(Chord{c - '1'});
            any = true;
        } else if ((c == 'M' || c == 'm') && any) {
            bars.back().back().third = c == 'M' ? 4 : 3;
        } else if (c == '/' && any && (p[1] == '3' || p[1] == '5' || p[1] == '7')) {
            bars.back().back().bass = p[1] - '1';
            ++p;
        } else {
            throw ScoreError(std::string("unknown chord '") + c + "'");
        }
    }
    if (shared) throw ScoreError("a shared bar is not closed");
    return bars;
}

// A number in [-1, 1] for a place in a track, the same for every line that plays there.
double Drift(const char* title, double seconds, int salt) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char* c = title; *c != '\0'; ++c)
        h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    return Looseness(h ^
                     (static_cast<std::uint64_t>(std::llround(seconds * 2000.0)) * 2654435761ull) ^
                     static_cast<std::uint64_t>(salt))
        .Next();
}

// Channels in the order the instruments are listed, skipping the drums' own.
std::map<std::string, int> AssignChannels(const Score& score) {
    std::map<std::string, int> channels;
    int next = 0;
    for (const Instrument& instrument : score.instruments) {
        int assigned = kDrumChannel;
        if (!instrument.drums) {
            if (next == kDrumChannel) ++next;
            if (next > 15)
                throw ScoreError(std::string(score.title) + ": more than fifteen instruments");
            assigned = next++;
        }
        channels[instrument.name] = assigned;
    }
    return channels;
}

class Sequencer {
  public:
    explicit Sequencer(const Score& score)
        : score_(score), bar_(4 * 60.0 / score.bpm), channels_(AssignChannels(score)) {
        for (const Instrument& instrument : score.instruments) {
            const int assigned = channels_.at(instrument.name);
            const auto c = static_cast<std::uint8_t>(assigned);
            Add(0, MidiKind::Program, c, static_cast<std::uint8_t>(instrument.program),
                instrument.drums ? kDrumBank : 0);
            Add(0, MidiKind::Control, c, kVolume, static_cast<std::uint8_t>(instrument.volume));
            Add(0, MidiKind::Control, c, kPan, static_cast<std::uint8_t>(instrument.pan));
            Add(0, MidiKind::Control, c, kReverb, static_cast<std::uint8_t>(instrument.reverb));
            Add(0, MidiKind::Control, c, kChorus, static_cast<std::uint8_t>(instrument.chorus));
            if (!instrument.drums) {
                // The bend range (registered parameter 0), then the parameter closed again.
                Add(0, MidiKind::Control, c, kRpnHigh, 0);
                Add(0, MidiKind::Control, c, kRpnLow, 0);
                Add(0, MidiKind::Control, c, kDataEntry, kBendRange);
                Add(0, MidiKind::Control, c, kRpnHigh, 127);
                Add(0, MidiKind::Control, c, kRpnLow, 127);
            }
        }
    }

    std::vector<MidiEvent> Sequence() {
        double t = 0;
        for (const char* f = score_.form; *f != '\0'; ++f) {
            const Section& section = SectionNamed(*f);
            const Harmony chords = Chords(section);
            // The chord the section leads into, for bass lines that step into it.
            const Chord next =
                f[1] != '\0' ? Chords(SectionNamed(f[1])).front().front() : chords.front().front();
            if (section.startsAt > 0) {
                if (section.startsAt < t - 1e-9) {
                    throw ScoreError(std::string(score_.title) + ", section " + section.name +
                                     ": starts at " + std::to_string(section.startsAt) +
                                     " s, before the section before it ends");
                }
                // What sounds at the end of the section before rings on until this one starts.
                RingOn(t, section.startsAt);
                t = section.startsAt;
            }
            bar_ = 4 * 60.0 / (section.bpm > 0 ? section.bpm : score_.bpm);
            Expression(section, t, chords.size() * bar_);
            const Key key{score_.tonic + section.tonicShift,
                          section.scale != nullptr ? *section.scale : score_.scale};
            for (const Line& line : section.lines) {
                try {
                    Play(line, key, chords, next, t);
                } catch (const ScoreError& error) {
                    throw ScoreError(std::string(score_.title) + ", section " + section.name +
                                     ", " + line.instrument + " line: " + error.what());
                }
            }
            t += chords.size() * bar_;
        }
        if (t > score_.seconds) {
            throw ScoreError(std::string(score_.title) + ": the form lasts " + std::to_string(t) +
                             " s, longer than the track");
        }
        // The last notes ring on: what still sounds at the end is let go a second before the
        // file ends, and the reverb dies away in that second.
        RingOn(t, score_.seconds - 1.0);
        LetGoBeforeTheSameKey();
        std::stable_sort(events_.begin(), events_.end(),
                         [](const MidiEvent& a, const MidiEvent& b) {
                             if (a.seconds != b.seconds) return a.seconds < b.seconds;
                             return a.kind < b.kind;
                         });
        return events_;
    }

    TrackLayout Layout() const {
        TrackLayout layout;
        layout.barSeconds = bar_;
        int bar = 0;
        for (const char* f = score_.form; *f != '\0'; ++f) {
            const Section& section = SectionNamed(*f);
            const int bars = static_cast<int>(Chords(section).size());
            if (std::strchr(score_.melodySections, *f) != nullptr) {
                for (int b = 0; b < bars; ++b) layout.melodyBars.push_back(bar + b);
            }
            bar += bars;
        }
        return layout;
    }

  private:
    const Section& SectionNamed(char name) const {
        for (const Section& section : score_.sections) {
            if (section.name == name) return section;
        }
        throw ScoreError(std::string(score_.title) + ": the form names no section '" + name + "'");
    }

    Harmony Chords(const Section& section) const {
        try {
            Harmony chords = ParseChords(section.chords);
            if (chords.empty()) throw ScoreError("no chords");
            return chords;
        } catch (const ScoreError& error) {
            throw ScoreError(std::string(score_.title) + ", section " + section.name + ": " +
                             error.what());
        }
    }

    // A note-off for a key cuts every note on that key of its channel: a note still held when
    // the same key is struck again (a pickup pushed late, a doubled line on one channel) is let
    // go just before, so that the new note sounds its whole length.
    void LetGoBeforeTheSameKey() {
        std::map<std::pair<int, int>, std::vector<std::pair<std::size_t, std::size_t>>> byKey;
        for (const auto& [on, off] : notes_) {
            byKey[{events_[on].channel, events_[on].data1}].push_back({on, off});
        }
        for (auto& [key, list] : byKey) {
            std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
                return events_[a.first].seconds < events_[b.first].seconds;
            });
            for (std::size_t k = 0; k + 1 < list.size(); ++k) {
                const double next = events_[list[k + 1].first].seconds;
                double& off = events_[list[k].second].seconds;
                if (off > next - 0.002)
                    off = std::max(events_[list[k].first].seconds, next - 0.002);
            }
        }
    }

    // Notes let go at `end` are let go at `until` instead.
    void RingOn(double end, double until) {
        for (MidiEvent& event : events_) {
            if (event.kind == MidiKind::NoteOff && std::fabs(event.seconds - end) < 1e-9) {
                event.seconds = until;
            }
        }
    }

    void Add(double seconds, MidiKind kind, std::uint8_t channel, std::uint8_t a, std::uint8_t b) {
        events_.push_back(MidiEvent{seconds, kind, channel, a, b});
    }

    // The band's expression moves from the section's first value to its last, an eighth at a
    // time.
    void Expression(const Section& section, double t0, double length) {
        const int steps = static_cast<int>(std::lround(length / (bar_ / 8)));
        for (int i = 0; i <= steps; ++i) {
            if (i > 0 && section.expressionFrom == section.expressionTo) break;
            const double f = steps > 0 ? static_cast<double>(i) / steps : 0.0;
            const int value = static_cast<int>(std::lround(
                section.expressionFrom + f * (section.expressionTo - section.expressionFrom)));
            for (const auto& [name, channel] : channels_) {
                Add(t0 + i * (bar_ / 8), MidiKind::Control, static_cast<std::uint8_t>(channel),
                    kExpression, static_cast<std::uint8_t>(std::clamp(value, 0, 127)));
            }
        }
    }

    static int Pitch(const Key& key, int degree, int octave) {
        const int wrapped = ((degree % 7) + 7) % 7;
        const int octaves = (degree - wrapped) / 7;
        return key.tonic + 12 * (octave + octaves) + key.scale[wrapped];
    }

    // A tone `step` scale steps above the chord's root, with the chord's own third.
    static int ChordTone(const Key& key, const Chord& chord, int step, int octave) {
        const int pitch = Pitch(key, chord.root + step, octave);
        if (chord.third == 0 || ((step % 7) + 7) % 7 != 2) return pitch;
        const int octaves = (step - (((step % 7) + 7) % 7)) / 7;
        return Pitch(key, chord.root, octave) + 12 * octaves + chord.third;
    }

    // How far a bass line moves a chord's tones: an octave down where the root lies above the
    // score's bass ceiling over the tonic.
    int BassFold(const Key& key, const Chord& chord, int octave) const {
        return Pitch(key, chord.root, octave) > key.tonic + 12 * octave + score_.bassCeiling ? -12
                                                                                             : 0;
    }

    // The note a bass line plays for the chord's '1': its root, or a slash chord's bass.
    int BassNote(const Key& key, const Chord& chord, int octave) const {
        int pitch = ChordTone(key, chord, chord.bass, octave) + BassFold(key, chord, octave);
        if (pitch > key.tonic + 12 * octave + score_.bassCeiling) pitch -= 12;
        return pitch;
    }

    // The scale step next to the next chord's bass, on the side this bar's bass lies.
    int Approach(const Key& key, const Chord& from, const Chord& to, int octave) const {
        const int here = BassNote(key, from, octave), target = BassNote(key, to, octave);
        const int degree = to.root + to.bass;
        int pitch = Pitch(key, target > here ? degree - 1 : degree + 1, octave);
        while (pitch > target + 6) pitch -= 12;
        while (pitch < target - 6) pitch += 12;
        return pitch;
    }

    // Downbeats a little stronger, the off-beats softer, sixteenths the softest.
    static int Velocity(int base, int step, int stepsPerBar) {
        const int perBeat = std::max(1, stepsPerBar / 4);
        int v = base;
        if (step == 0) {
            v += 6;
        } else if (step % perBeat == 0) {
            v += 2;
        } else if (perBeat >= 4 && step % (perBeat / 2) != 0) {
            v -= 8;
        } else {
            v -= 4;
        }
        return std::clamp(v, 1, 127);
    }

    // Where the track's groove puts a note on step `inBar` of a bar of `perBar` steps, in
    // seconds from the grid: off-beat sixteenths late by the swing, off-beat eighths ahead.
    double Groove(int inBar, int perBar) const {
        if (inBar * 16 % perBar != 0) return 0.0;
        const int sixteenth = inBar * 16 / perBar;
        if (sixteenth % 2 == 1) return perBar >= 16 ? score_.swing * bar_ / 16 : 0.0;
        return sixteenth % 4 == 2 ? -score_.offbeatsAhead : 0.0;
    }

    // The band's hand on a note: how far it falls from its step, in seconds. Every line that
    // plays at the same moment drifts the same way, so that doubled lines sound as one; the
    // drums keep their own places in the groove.
    double Feel(const Line& line, double at, int inBar, int perBar) const {
        if (!score_.human) return 0.0;
        const double groove = Groove(inBar, perBar);
        if (line.kind == LineKind::Drums) {
            const double own = Drift(score_.title, at, line.drum);
            if (line.drum == kKick) return groove + 0.002 * own;  // the kick holds the grid
            if (line.drum == kSnare) return groove + score_.snareBehind + 0.003 * own;
            return groove + 0.004 * own;
        }
        return groove + score_.drift * Drift(score_.title, at, 0);
    }

    // The phrase's shape on a melody's velocity: a four-bar swell to the third bar, high notes
    // leaning out, accents, and a little unevenness everywhere.
    int Shape(const Line& line, int velocity, int bar, int pitch, int centre, bool accent,
              Looseness& loose) const {
        if (accent) velocity += 14;
        if (!score_.human) return std::clamp(velocity, 1, 127);
        if (line.kind == LineKind::Melody) {
            static constexpr int kArc[4] = {0, 5, 10, 3};
            velocity += kArc[bar % 4] + std::clamp(pitch - centre, -8, 10);
        }
        velocity += static_cast<int>(std::lround(3.0 * loose.Next()));
        return std::clamp(velocity, 1, 127);
    }

    // A note; returns the index of its note-off, so that a held line can tie it over.
    std::size_t Note(int channel, double start, double end, int pitch, int velocity) {
        if (pitch < 0 || pitch > 127)
            throw ScoreError("a note out of range: " + std::to_string(pitch));
        const auto c = static_cast<std::uint8_t>(channel);
        Add(start, MidiKind::NoteOn, c, static_cast<std::uint8_t>(pitch),
            static_cast<std::uint8_t>(velocity));
        Add(end, MidiKind::NoteOff, c, static_cast<std::uint8_t>(pitch), 0);
        notes_.push_back({events_.size() - 2, events_.size() - 1});
        return events_.size() - 1;
    }

    void PitchBend(int channel, double at, double semitones) {
        const int value = std::clamp(
            8192 + static_cast<int>(std::lround(8192.0 * semitones / kBendRange)), 0, 16383);
        Add(at, MidiKind::PitchBend, static_cast<std::uint8_t>(channel),
            static_cast<std::uint8_t>(value & 127), static_cast<std::uint8_t>(value >> 7));
    }

    // A bend from `from` semitones off the note to the note itself over `length` seconds,
    // quick at first and settling, as a player's finger or lip gets there.
    void BendIn(int channel, double start, double from, double length) {
        constexpr int kSteps = 10;
        for (int k = 0; k <= kSteps; ++k) {
            const double f = static_cast<double>(k) / kSteps;
            PitchBend(channel, start + f * length, from * (1.0 - f) * (1.0 - f));
        }
    }

    // A singer's vibrato on a long melody note: none as it starts, then growing over its middle;
    // short notes stay plain.
    void Vibrato(int channel, double start, double end) {
        const auto c = static_cast<std::uint8_t>(channel);
        Add(start, MidiKind::Control, c, kModulation, 0);
        const double length = end - start;
        if (length < 0.4) return;
        for (int i = 1; i <= 6; ++i) {
            Add(start + length * (0.25 + 0.08 * i), MidiKind::Control, c, kModulation,
                static_cast<std::uint8_t>(9 * i));
        }
    }

    // The tones of a held chord line's next chord: the written voicing moved by octaves, tone by
    // tone, to lie as close to the chord before as it can without leaving its register.
    static std::vector<int> VoiceLed(std::vector<int> written, const std::vector<int>& before) {
        std::sort(written.begin(), written.end());
        if (before.size() != written.size()) return written;
        const double centre = (written.front() + written.back()) / 2.0;
        std::vector<int> best = written;
        double bestCost = 1e9;
        const int n = static_cast<int>(written.size());
        // Every inversion (the lowest r tones raised an octave), an octave either way.
        for (int r = 0; r < n; ++r) {
            for (int shift : {-12, 0, 12}) {
                std::vector<int> candidate = written;
                for (int k = 0; k < r; ++k) candidate[k] += 12;
                for (int& pitch : candidate) pitch += shift;
                std::sort(candidate.begin(), candidate.end());
                // Two voices on one key would be one voice short.
                if (std::adjacent_find(candidate.begin(), candidate.end()) != candidate.end())
                    continue;
                double cost = 0;
                for (int k = 0; k < n; ++k) cost += std::abs(candidate[k] - before[k]);
                cost += 0.5 * std::fabs((candidate.front() + candidate.back()) / 2.0 - centre);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = candidate;
                }
            }
        }
        return best;
    }

    void Play(const Line& line, const Key& key, const Harmony& chords, const Chord& next,
              double t0) {
        const auto found = channels_.find(line.instrument);
        if (found == channels_.end()) throw ScoreError("no such instrument");
        const int channel = found->second;
        if ((channel == kDrumChannel) != (line.kind == LineKind::Drums)) {
            throw ScoreError("drum lines are for the drum kit, and only they");
        }
        const Bars parsed = Parse(line);
        const int bars = static_cast<int>(chords.size());
        if (line.kind == LineKind::Melody && static_cast<int>(parsed.bars.size()) != bars) {
            throw ScoreError(std::to_string(parsed.bars.size()) + " bars of melody for " +
                             std::to_string(bars) + " bars");
        }
        // The whole section's steps, the line's bars cycling.
        const int perBar = static_cast<int>(parsed.bars.front().size());
        const double step = bar_ / perBar;
        std::vector<int> steps;
        std::vector<bool> accents;
        std::vector<Bend> bends;
        for (int b = 0; b < bars; ++b) {
            const std::size_t cycled = static_cast<std::size_t>(b) % parsed.bars.size();
            steps.insert(steps.end(), parsed.bars[cycled].begin(), parsed.bars[cycled].end());
            accents.insert(accents.end(), parsed.accents[cycled].begin(),
                           parsed.accents[cycled].end());
            bends.insert(bends.end(), parsed.bends[cycled].begin(), parsed.bends[cycled].end());
        }
        // The chord that sounds on step i, and the one after it.
        const auto chordAt = [&](std::size_t i) -> const Chord& {
            const std::vector<Chord>& bar = chords[i / perBar];
            return bar[(i % perBar) * bar.size() / perBar];
        };
        const auto chordAfter = [&](std::size_t i) -> const Chord& {
            const std::vector<Chord>& bar = chords[i / perBar];
            const std::size_t half = (i % perBar) * bar.size() / perBar;
            if (half + 1 < bar.size()) return bar[half + 1];
            return i / perBar + 1 < chords.size() ? chords[i / perBar + 1].front() : next;
        };
        // A chord line held through a chord change is struck again on the new chord.
        if (line.kind == LineKind::Chord) {
            for (std::size_t i = 1; i < steps.size(); ++i) {
                if (steps[i] == kHold && &chordAt(i) != &chordAt(i - 1)) steps[i] = 0;
            }
        }
        std::vector<int> voicing;
        if (line.kind == LineKind::Chord) {
            for (const char* v = line.voicing; *v != '\0'; ++v) voicing.push_back(StepOf(*v));
        }
        // The middle of a melody's range, for leaning its high notes out.
        int centre = 0;
        if (line.kind == LineKind::Melody) {
            int low = 127, high = 0;
            for (int value : steps) {
                if (value == kRest || value == kHold) continue;
                const int pitch = Pitch(key, value + line.shift, line.octave);
                low = std::min(low, pitch);
                high = std::max(high, pitch);
            }
            centre = (low + high) / 2;
        }
        Looseness loose(static_cast<std::uint64_t>(t0 * 1000.0) * 131 + channel * 7919 +
                        static_cast<std::uint64_t>(line.drum) * 104729 +
                        static_cast<std::uint64_t>(line.octave + 4) * 1299709);
        int previousPitch = -1;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int value = steps[i];
            if (value == kRest || value == kHold) continue;
            std::size_t held = 1;
            while (i + held < steps.size() && steps[i + held] == kHold) ++held;
            const int inBar = static_cast<int>(i % perBar);
            const int bar = static_cast<int>(i / perBar);
            const double onGrid = t0 + i * step;
            const double start = onGrid + Feel(line, onGrid, inBar, perBar);
            const Chord& chord = chordAt(i);
            if (line.kind == LineKind::Drums) {
                int v = value == 1   ? line.velocity - 35
                        : value == 3 ? line.velocity + 20
                                     : line.velocity;
                if (score_.human) v += static_cast<int>(std::lround(4.0 * loose.Next()));
                Note(channel, std::max(0.0, start), start + step * 0.5, line.drum,
                     std::clamp(v, 1, 127));
                continue;
            }
            // Melodies are played legato, patterns a little detached; a held chord is let go
            // only just before the next one, however long it is held.
            const double length = held * step;
            const double gap = line.kind == LineKind::Melody  ? 0.04 * length
                               : line.kind == LineKind::Chord ? std::min(0.025, 0.12 * length)
                                                              : 0.12 * length;
            const bool toEnd = i + held == steps.size();
            const double end = toEnd ? t0 + steps.size() * step : start + length - gap;
            const int metric = Velocity(line.velocity, inBar, perBar);
            if (line.kind == LineKind::Melody) {
                const int pitch = Pitch(key, value + line.shift, line.octave);
                const double from = std::max(0.0, start);
                if (bends[i] == Bend::Scoop) {
                    BendIn(channel, from, -2.0, std::min(0.09, 0.4 * length));
                } else if (bends[i] == Bend::Slide && previousPitch >= 0 &&
                           std::abs(previousPitch - pitch) <= kBendRange) {
                    BendIn(channel, from, previousPitch - pitch, std::min(0.12, 0.5 * length));
                }
                Note(channel, from, end, pitch,
                     Shape(line, metric, bar, pitch, centre, accents[i], loose));
                if (score_.human) Vibrato(channel, from, end);
                previousPitch = pitch;
            } else if (line.kind == LineKind::Pattern) {
                int pitch = 0;
                if (value == kApproach) {
                    pitch = Approach(key, chord, chordAfter(i), line.octave);
                } else if (line.bass && value == 0) {
                    pitch = BassNote(key, chord, line.octave);
                } else {
                    pitch = ChordTone(key, chord, value + line.shift, line.octave) +
                            (line.bass ? BassFold(key, chord, line.octave) : 0);
                }
                Note(channel, std::max(0.0, start), end, pitch,
                     Shape(line, metric, bar, pitch, centre, accents[i], loose));
            } else {
                std::vector<int> tones;
                for (int tone : voicing) tones.push_back(ChordTone(key, chord, tone, line.octave));
                std::vector<Sounding>& sounding = held_[line.instrument];
                if (line.held) {
                    std::vector<int> before;
                    for (const Sounding& note : sounding) before.push_back(note.pitch);
                    std::sort(before.begin(), before.end());
                    tones = VoiceLed(tones, before);
                }
                // A chord is spread a little from the bottom up, as hands and bows play it.
                double spread = 0;
                std::vector<Sounding> now;
                for (int pitch : tones) {
                    const double on = std::max(0.0, start + spread);
                    if (score_.human) spread += 0.004;
                    // A tone the chord before holds up to here is held on, not struck again.
                    const auto tied =
                        std::find_if(sounding.begin(), sounding.end(), [&](const Sounding& note) {
                            return line.held && note.pitch == pitch &&
                                   events_[note.off].seconds > on - 0.06;
                        });
                    if (tied != sounding.end()) {
                        events_[tied->off].seconds = end;
                        now.push_back(*tied);
                        sounding.erase(tied);
                        continue;
                    }
                    now.push_back(
                        Sounding{pitch, Note(channel, on, end, pitch,
                                             Shape(line, metric, bar, 0, 0, accents[i], loose))});
                }
                sounding = now;
            }
        }
    }

    // A note a held chord line still sounds: its pitch and its note-off.
    struct Sounding {
        int pitch;
        std::size_t off;
    };

    const Score& score_;
    double bar_;
    std::map<std::string, int> channels_;
    std::vector<MidiEvent> events_;
    std::map<std::string, std::vector<Sounding>> held_;       // by instrument
    std::vector<std::pair<std::size_t, std::size_t>> notes_;  // each note's on and off
};

}  // namespace

std::vector<MidiEvent> SequenceScore(const Score& score) {
    return Sequencer(score).Sequence();
}

std::vector<MidiEvent> SequenceTrack(int number) {
    return SequenceScore(ScoreOf(number));
}

Stereo ComposeTrack(int number, SoundFontSynth& synth) {
    return synth.Render(SequenceTrack(number), ScoreOf(number).seconds);
}

int ChannelOf(const Score& score, const char* instrument) {
    return AssignChannels(score).at(instrument);
}

TrackLayout LayoutOf(int number) {
    return Sequencer(ScoreOf(number)).Layout();
}
