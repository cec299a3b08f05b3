/*
 * Wraps libfluidsynth for offline rendering. The constructor checks the file, mutes FluidSynth's
 * logging and fixes every setting. It then creates the synth, loads the SoundFont, and sets
 * interpolation on all channels. Render resets the synth and walks the events in order, writing
 * samples up to each event's frame before it applies that event, so each event takes effect on its
 * own sample. The destructor frees the synth before the settings it was made from.
 */
#include "assetgen/soundfont.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/file_probe.h"

namespace {

// The room every track plays in: a mid-sized hall, the chorus gentle.
constexpr double kRoomSize = 0.62, kDamping = 0.35, kWidth = 0.9, kReverbLevel = 0.55;
constexpr int kChorusVoices = 3;
constexpr double kChorusLevel = 1.2, kChorusSpeed = 0.3, kChorusDepth = 6.0;

// A log handler that drops every message it is given.
void Quiet(int, const char*, void*) {}

}  // namespace

SoundFontSynth::SoundFontSynth(const std::string& path) {
    // Checked first without waiting: only a regular file is handed to FluidSynth.
    if (const std::string why = WhyUnreadable(path); !why.empty()) {
        throw std::runtime_error(path + ": " + why +
                                 " (Debian's package musescore-general-soundfont installs "
                                 "the SoundFont)");
    }
    // FluidSynth's own chatter (it looks for audio drivers it will not use) stays out of the build.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
        fluid_set_log_function(level, Quiet, nullptr);
    }
    settings_ = new_fluid_settings();
    fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);  // one thread: one order of sums
    fluid_settings_setint(settings_, "synth.polyphony", 256);
    // At 0, the whole font's samples load with it rather than on demand, so no note waits on a
    // load.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 0);
    fluid_settings_setint(settings_, "synth.reverb.active", 1);
    fluid_settings_setint(settings_, "synth.chorus.active", 1);
    fluid_settings_setnum(settings_, "synth.reverb.room-size", kRoomSize);
    fluid_settings_setnum(settings_, "synth.reverb.damp", kDamping);
    fluid_settings_setnum(settings_, "synth.reverb.width", kWidth);
    fluid_settings_setnum(settings_, "synth.reverb.level", kReverbLevel);
    fluid_settings_setint(settings_, "synth.chorus.nr", kChorusVoices);
    fluid_settings_setnum(settings_, "synth.chorus.level", kChorusLevel);
    fluid_settings_setnum(settings_, "synth.chorus.speed", kChorusSpeed);
    fluid_settings_setnum(settings_, "synth.chorus.depth", kChorusDepth);
    fluid_settings_setnum(settings_, "synth.gain", 0.4);
    synth_ = new_fluid_synth(settings_);
    // The destructor never runs for a throwing constructor, so this branch frees what was made so
    // far, synth before settings.
    if (synth_ == nullptr || fluid_synth_sfload(synth_, path.c_str(), 1) == FLUID_FAILED) {
        if (synth_ != nullptr) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        throw std::runtime_error(path +
                                 ": cannot load the SoundFont (Debian's package "
                                 "musescore-general-soundfont installs it)");
    }
    // Channel -1 applies fourth-order interpolation to every channel at once.
    fluid_synth_set_interp_method(synth_, -1, FLUID_INTERP_4THORDER);
}

SoundFontSynth::~SoundFontSynth() {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

Stereo SoundFontSynth::Render(const std::vector<MidiEvent>& events, double seconds) {
    // Notes, controllers and programs left by an earlier Render would otherwise carry into this
    // one.
    fluid_synth_system_reset(synth_);
    Stereo out(seconds);
    const long frames = static_cast<long>(out.Frames());
    long done = 0;
    // Writes the frames from `done` up to `frame`, clamped to the buffer, into separate left and
    // right arrays (increment 1), then advances `done`. For example, with `done` at 100 and an
    // event on frame 160, it writes 60 frames at offset 100. An event at or before `done` writes
    // nothing and takes effect at the current position.
    const auto renderTo = [&](long frame) {
        frame = std::min(frame, frames);
        if (frame <= done) return;
        fluid_synth_write_float(synth_, static_cast<int>(frame - done), out.left.data(),
                                static_cast<int>(done), 1, out.right.data(), static_cast<int>(done),
                                1);
        done = frame;
    };
    for (const MidiEvent& event : events) {
        // An event past the end still changes the synth's state but adds no sound.
        renderTo(std::lround(event.seconds * kRate));
        switch (event.kind) {
            case MidiKind::Program:
                // The bank is chosen before the program, so the program is looked up in the new
                // bank (data2 bank, data1 program).
                fluid_synth_bank_select(synth_, event.channel, event.data2);
                fluid_synth_program_change(synth_, event.channel, event.data1);
                break;
            case MidiKind::Control:
                fluid_synth_cc(synth_, event.channel, event.data1, event.data2);
                break;
            case MidiKind::PitchBend:
                // Two 7-bit bytes make one 14-bit bend, data2 high and data1 low: data2 64 with
                // data1 0 gives 8192, the centre.
                fluid_synth_pitch_bend(synth_, event.channel, (event.data2 << 7) | event.data1);
                break;
            case MidiKind::NoteOff:
                fluid_synth_noteoff(synth_, event.channel, event.data1);
                break;
            case MidiKind::NoteOn:
                fluid_synth_noteon(synth_, event.channel, event.data1, event.data2);
                break;
        }
    }
    // Fills the rest after the last event, so releases and reverb tails reach the full length.
    renderTo(frames);
    return out;
}
