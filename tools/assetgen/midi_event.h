#pragma once
// One timed MIDI event, as the sequencer writes them and the synthesiser plays them.

#include <cstdint>

enum class MidiKind : std::uint8_t { Program, Control, PitchBend, NoteOff, NoteOn };

struct MidiEvent {
    double seconds;
    MidiKind kind;  // at the same time: programs, controls and bends, then note-offs, then note-ons
    std::uint8_t channel;
    std::uint8_t data1;  // program, controller, note or a bend's low 7 bits
    std::uint8_t data2;  // bank (for a program), value, velocity or a bend's high 7 bits
};
