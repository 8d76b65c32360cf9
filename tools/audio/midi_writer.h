// Builds MIDI track bodies from timed events, for music.dat (Allegro's MIDI object) and for the
// standard .mid files that pat2dat reads to pick the instruments the music needs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct midi_event {
    int tick;
    int order;  // within a tick: note-offs (0) before set-up (1) before note-ons (2)
    std::vector<uint8_t> bytes;  // status and data, or FF type len data for meta events
};

struct midi_track {
    std::vector<midi_event> events;

    void note(int tick, int length, int channel, int key, int velocity);
    void program(int tick, int channel, int program);
    void control(int tick, int channel, int controller, int value);
    void tempo(int tick, double bpm);
    void time_signature(int tick, int numerator, int denominator_power);
    void name(const std::string& text);
    // Moves every note later by `ticks`, leaving programs and controllers where they are.
    void delay_notes(int ticks);

    // The MTrk body (without "MTrk" and length), ending at `end_tick` exactly. Events are sorted;
    // a note still sounding at `end_tick` is cut there so the piece loops cleanly.
    std::vector<uint8_t> body(int end_tick) const;
};

// A complete format-1 Standard MIDI File.
std::vector<uint8_t> smf_file(int divisions, const std::vector<std::vector<uint8_t>>& bodies);
