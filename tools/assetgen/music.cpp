#include "assetgen/music.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "assetgen/score.h"
#include "assetgen/synth.h"

namespace {

constexpr int kRest = -100;
constexpr int kHold = -101;

int DegreeOf(char c) {
    if (c == '0') return -1;
    if (c >= '1' && c <= '9') return c - '1';
    if (c >= 'a' && c <= 'c') return 9 + (c - 'a');
    throw std::invalid_argument(std::string("score: unknown note '") + c + "'");
}

// One entry per eighth (or sixteenth, or bar): a degree, kRest or kHold. Spaces and bar lines
// are only for the reader, but each bar must hold `perBar` entries.
std::vector<int> Parse(const char* text, int perBar) {
    std::vector<int> out;
    int inBar = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ' ') continue;
        if (*p == '|') {
            if (inBar != perBar)
                throw std::invalid_argument(std::string("score: bar of ") + std::to_string(inBar) +
                                            " in " + text);
            inBar = 0;
            continue;
        }
        out.push_back(*p == '.' ? kRest : *p == '-' ? kHold : DegreeOf(*p));
        ++inBar;
    }
    if (perBar > 0 && inBar != perBar && inBar != 0) {
        throw std::invalid_argument(std::string("score: last bar of ") + std::to_string(inBar) +
                                    " in " + text);
    }
    return out;
}

enum class Part { Intro, Groove, DrumBreak, Melody, Breakdown, Cadence };

struct Bar {
    Part part;
    int chord;        // scale degree of the bar's chord, from 0
    int row = 0;      // melody row 0..3, for melody bars
    int inBlock = 0;  // bar within its block
    int blockBars = 0;
    bool second = false;  // the second round of melody rows
    bool last = false;    // the final chord, left ringing
};

std::vector<Bar> PlanBars(const Score& s) {
    const std::vector<int> chords = Parse(s.chords, 0);
    const std::vector<int> cadence = Parse(s.cadenceChords, 0);
    if (chords.size() != 16 || cadence.size() != 2) {
        throw std::invalid_argument("score: sixteen chords and two cadence chords are needed");
    }
    std::vector<Bar> bars;
    auto block = [&](Part part, int count, int row, bool second, int chordFrom) {
        for (int i = 0; i < count; ++i) {
            Bar bar{part, chords[(chordFrom + i) % 16]};
            bar.row = row;
            bar.inBlock = i;
            bar.blockBars = count;
            bar.second = second;
            bars.push_back(bar);
        }
    };
    for (const char* f = s.form; *f != '\0'; ++f) {
        const char c = *f;
        if (c == 'i') {
            block(Part::Intro, 2, 0, false, 0);
        } else if (c == 'g') {
            block(Part::Groove, 4, 0, false, 0);
        } else if (c == 'd') {
            block(Part::DrumBreak, 2, 0, false, 0);
        } else if (c >= '1' && c <= '8') {
            const int row = (c - '1') % 4;
            block(Part::Melody, 4, row, c >= '5', row * 4);
        } else if (c == 'k' || c == 'h') {
            block(Part::Breakdown, c == 'k' ? 4 : 2, 2, false, 8);
        } else if (c == 'c') {
            block(Part::Cadence, 2, 0, false, 0);
            bars[bars.size() - 2].chord = cadence[0];
            bars.back().chord = cadence[1];
            bars.back().last = true;
        } else {
            throw std::invalid_argument(std::string("score: unknown block '") + c + "'");
        }
    }
    return bars;
}

bool HasDrums(Part part) {
    return part == Part::Groove || part == Part::DrumBreak || part == Part::Melody ||
           part == Part::Cadence;
}

// Renders a score. Bass, kick and hats go straight to the mix; the pads, arpeggios, lead and
// snare also feed a small room of early reflections, different on each side, which is what
// gives the mix its width.
class Sequencer {
  public:
    explicit Sequencer(const Score& score)
        : s_(score),
          beat_(60.0 / score.bpm),
          bar_(4 * beat_),
          bars_(PlanBars(score)),
          melody_(Parse(score.melody, 8)),
          cadence_(Parse(score.cadence, 8)),
          arpeggios_{Parse(score.arpeggio[0], 8), Parse(score.arpeggio[1], 8)},
          bass_(Parse(score.bass, 8)),
          bassLift_(Parse(score.bassLift, 8)),
          dry_(bars_.size() * bar_ + 2.5),
          send_(bars_.size() * bar_ + 2.5) {
        if (melody_.size() != 16 * 8 || cadence_.size() != 2 * 8) {
            throw std::invalid_argument("score: sixteen bars of melody and two of cadence");
        }
        for (const std::vector<int>* bar : {&arpeggios_[0], &arpeggios_[1], &bass_, &bassLift_}) {
            if (bar->size() != 8)
                throw std::invalid_argument("score: a bass or arpeggio bar of eight");
        }
        for (const DrumBar& drums : {score.groove, score.lift}) {
            for (const char* line : {drums.kick, drums.snare, drums.hat}) {
                if (std::strlen(line) != 16) {
                    throw std::invalid_argument(std::string("score: drum bar ") + line);
                }
            }
        }
    }

    Stereo Render() {
        for (std::size_t b = 0; b < bars_.size(); ++b) RenderBar(b);
        AddRoom();
        return std::move(dry_);
    }

  private:
    int NoteOf(int degree, int octave) const {
        const int wrapped = ((degree % 7) + 7) % 7;
        const int octaves = (degree - wrapped) / 7;
        return s_.tonic + 12 * (octave + octaves) + s_.scale[wrapped];
    }

    void RenderBar(std::size_t index) {
        const Bar& bar = bars_[index];
        const double t0 = index * bar_;
        const Bar* next = index + 1 < bars_.size() ? &bars_[index + 1] : nullptr;
        Pad(t0, bar.chord, bar.last ? bar_ * 1.8 : bar_ * 0.95);
        if (bar.last) {
            PlayNote(dry_, s_.bassVoice, t0, bar_ * 1.5, NoteOf(bar.chord, 0), 1.0);
            Kick(dry_, t0, 0.6);
            Crash(t0, 0.5);
            Lead(cadence_, 8, 8, t0, false, bar_ * 1.5);
            return;
        }
        const bool rowsBAndReturn =
            bar.part == Part::Breakdown || (bar.part == Part::Melody && bar.row >= 2);
        if (bar.part != Part::DrumBreak) {
            Arpeggio(t0, bar.chord, arpeggios_[rowsBAndReturn ? 1 : 0],
                     bar.part == Part::Intro ? 0.6 : 1.0);
        }
        if (bar.part == Part::Intro || bar.part == Part::Breakdown) {
            if (bar.part == Part::Breakdown) {
                PlayNote(dry_, s_.bassVoice, t0, bar_ * 0.9, NoteOf(bar.chord, 0), 0.8);
            }
            for (int e = 0; e < 8; ++e) HiHat(dry_, t0 + e * beat_ / 2, 0.1, 0.04, seed_++);
            return;
        }
        Bass(t0, bar.chord, bar.second ? bassLift_ : bass_);
        const bool blockEnd = bar.inBlock == bar.blockBars - 1;
        const bool fill = blockEnd && next != nullptr && HasDrums(next->part);
        Drums(t0, bar.second ? s_.lift : s_.groove, fill);
        const bool sectionStart = bar.part == Part::Groove ||
                                  (bar.part == Part::Melody && bar.row == 0) ||
                                  (index > 0 && bars_[index - 1].part == Part::Breakdown);
        if (bar.inBlock == 0 && sectionStart) {
            Crash(t0, 0.35);
        }
        if (bar.part == Part::Melody && bar.inBlock == 0) {
            Lead(melody_, bar.row * 32, 32, t0, bar.second);
        }
        if (bar.part == Part::Cadence) Lead(cadence_, 0, 8, t0, false);
    }

    void Pad(double t0, int degree, double length) {
        // The chord held, doubled left and right a few cents apart.
        for (int tone : {0, 2, 4}) {
            for (const float side : {-0.9f, 0.9f}) {
                Voice pad = s_.pad;
                pad.pan = side;
                pad.level = s_.pad.level * 0.75f;
                PlayNote(send_, pad, t0, length,
                         NoteOf(degree + tone, 2) + (side < 0 ? -0.08 : 0.08), 1.0);
            }
        }
    }

    void Arpeggio(double t0, int degree, const std::vector<int>& steps, double velocity) {
        for (int i = 0; i < 16; ++i) {
            const int step = steps[i % 8];
            if (step < -1) continue;
            Voice arp = s_.arpVoice;
            arp.pan = i % 2 == 0 ? -s_.arpVoice.pan : s_.arpVoice.pan;
            const int note = NoteOf(degree + step + 1, 3);
            const double accent = (i % 4 == 0 ? 1.0 : 0.7) * velocity;
            PlayNote(send_, arp, t0 + i * beat_ / 4, beat_ / 4 * 0.8, note, accent);
            // Its echo three sixteenths later, on the other side.
            arp.pan = -arp.pan;
            PlayNote(send_, arp, t0 + (i + 3) * beat_ / 4, beat_ / 4 * 0.8, note, accent * 0.35);
        }
    }

    void Bass(double t0, int degree, const std::vector<int>& steps) {
        for (int e = 0; e < 8; ++e) {
            if (steps[e] < -1) continue;
            int eighths = 1;
            while (e + eighths < 8 && steps[e + eighths] == kHold) ++eighths;
            PlayNote(dry_, s_.bassVoice, t0 + e * beat_ / 2, beat_ / 2 * (eighths - 0.3),
                     NoteOf(degree + steps[e], 0), e % 2 == 0 ? 1.0 : 0.8);
        }
    }

    void Drums(double t0, const DrumBar& drums, bool fill) {
        const double step = beat_ / 4;
        for (int i = 0; i < 16; ++i) {
            const double t = t0 + i * step;
            const char kick = drums.kick[i], snare = drums.snare[i], hat = drums.hat[i];
            if (kick != '.') Kick(dry_, t, kick == 'X' ? 0.48 : 0.4);
            const bool roll = fill && i >= 12;
            if (roll) {
                Snare(send_, t, 0.14 + 0.05 * (i - 12), seed_++);
            } else if (snare != '.') {
                Snare(send_, t, snare == 'X' ? 0.4 : 0.32, seed_++);
            }
            if (hat == 'o') {
                HiHat(dry_, t, 0.3, 0.2, seed_++);
            } else if (hat != '.') {
                HiHat(dry_, t, hat == 'X' ? 0.36 : 0.26, hat == 'X' ? 0.07 : 0.05, seed_++);
            }
        }
    }

    void Crash(double t0, double level) {
        HiHat(send_, t0, level * 0.6, 1.1, 2);  // an even seed lands left, an odd one right
        HiHat(send_, t0 + 0.004, level * 0.6, 1.0, 7);
    }

    // `count` eighths of a melody line from `from`, starting at t0. The second round adds a
    // harmony a diatonic third below, on the other side. A last note longer than written
    // (`ring` seconds) ends the track.
    void Lead(const std::vector<int>& line, int from, int count, double t0, bool harmony,
              double ring = 0) {
        for (int e = 0; e < count; ++e) {
            const int degree = line[from + e];
            if (degree < -1) continue;
            int eighths = 1;
            while (e + eighths < count && line[from + e + eighths] == kHold) ++eighths;
            const bool lastNote = e + eighths == count;
            const double length = lastNote && ring > 0 ? ring : beat_ / 2 * (eighths - 0.15);
            const double velocity = e % 8 == 0 ? 1.0 : e % 2 == 0 ? 0.92 : 0.82;
            const double start = t0 + e * beat_ / 2;
            PlayNote(send_, s_.lead, start, length, NoteOf(degree, s_.melodyOctave), velocity);
            if (harmony) {
                Voice second = s_.lead;
                second.pan = 0.55f;
                second.level = s_.lead.level * 0.5f;
                second.cutoff = s_.lead.cutoff * 0.7;
                PlayNote(send_, second, start, length, NoteOf(degree - 2, s_.melodyOctave),
                         velocity);
            }
        }
    }

    // Early reflections: six taps a side at different delays, every other one crossing over.
    void AddRoom() {
        struct Tap {
            double ms;
            float gain;
        };
        static constexpr Tap kLeft[] = {{11.3, 0.30f}, {23.9, 0.24f}, {37.1, 0.18f},
                                        {53.7, 0.13f}, {79.3, 0.09f}, {113.9, 0.06f}};
        static constexpr Tap kRight[] = {{15.7, 0.30f}, {29.3, 0.24f}, {43.9, 0.18f},
                                         {61.1, 0.13f}, {89.9, 0.09f}, {127.3, 0.06f}};
        const std::size_t frames = dry_.Frames();
        for (std::size_t i = 0; i < frames; ++i) {
            float left = send_.left[i], right = send_.right[i];
            for (int k = 0; k < 6; ++k) {
                const std::size_t dl = static_cast<std::size_t>(kLeft[k].ms * kRate / 1000);
                const std::size_t dr = static_cast<std::size_t>(kRight[k].ms * kRate / 1000);
                if (i >= dl) left += kLeft[k].gain * (k % 2 ? send_.right : send_.left)[i - dl];
                if (i >= dr) right += kRight[k].gain * (k % 2 ? send_.left : send_.right)[i - dr];
            }
            dry_.left[i] += left;
            dry_.right[i] += right;
        }
    }

    const Score& s_;
    double beat_, bar_;
    std::vector<Bar> bars_;
    std::vector<int> melody_, cadence_;
    std::vector<int> arpeggios_[2], bass_, bassLift_;  // one bar each, parsed once
    Stereo dry_, send_;
    std::uint32_t seed_ = 7919;
};

}  // namespace

Stereo ComposeTrack(int number) {
    return Sequencer(ScoreOf(number)).Render();
}

TrackLayout LayoutOf(int number) {
    const Score& score = ScoreOf(number);
    TrackLayout layout;
    layout.barSeconds = 4 * 60.0 / score.bpm;
    const std::vector<Bar> bars = PlanBars(score);
    for (std::size_t b = 0; b < bars.size(); ++b) {
        if (bars[b].part == Part::Melody) layout.melodyBars.push_back(static_cast<int>(b));
    }
    return layout;
}
