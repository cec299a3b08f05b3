#pragma once
// Timed MIDI events played through libfluidsynth with a General MIDI SoundFont, offline: no
// audio device, fixed settings (rate, one rendering thread, interpolation, reverb and chorus),
// so the same events give the same samples on every run.

#include <string>
#include <vector>

#include "assetgen/audio.h"
#include "assetgen/midi_event.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

// The SoundFont of Debian's musescore-general-soundfont, named by its own file so that no
// other SoundFont chosen as the system's default changes the music.
constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf3/MuseScore_General_Full.sf3";

class SoundFontSynth {
  public:
    // Loads the SoundFont; throws std::runtime_error naming the file when it cannot.
    explicit SoundFontSynth(const std::string& path = kGeneralMidiSoundFont);
    ~SoundFontSynth();
    SoundFontSynth(const SoundFontSynth&) = delete;
    SoundFontSynth& operator=(const SoundFontSynth&) = delete;

    // Plays the events from silence and a fresh state, for `seconds` of sound.
    Stereo Render(const std::vector<MidiEvent>& events, double seconds);

  private:
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
};
