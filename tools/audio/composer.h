// Composes the game's music from a short description of each piece: key, scale, tempo, groove,
// chord progressions, instruments. Every piece is a loop: a whole number of bars in which every
// note ends before the last tick, so play_midi(..., TRUE) restarts it without a hanging note.
#pragma once
#include <cstdint>
#include <vector>

enum class scale_kind { major, minor, dorian, mixolydian, phrygian, harmonic_minor };

enum class groove_kind {
    rock,        // kick 1 and 3, snare 2 and 4, eighth hats
    four_floor,  // kick every beat, open hats on the off-beats
    funk,        // syncopated kick, ghost notes, sixteenth hats
    half_time,   // snare on 3, wide and heavy
    breakbeat,   // broken kick and snare
    gallop,      // driving kick with the galloping rhythm
    motorik,     // steady kick and snare with a tambourine
    ballad,      // sparse kick, ride cymbal
};

enum class bass_kind { pump, octaves, funk, gallop, arpeggio, sequence, sustained };

enum class comp_kind { power, stabs, pad, clav, arpeggio, offbeat };

// One instrument part: General MIDI program (from 0), channel volume and pan; program -1 leaves
// the part out.
struct part_sound {
    int program = -1;
    int volume = 100;
    int pan = 64;
};

struct piece_design {
    const char* name;
    int tonic;  // pitch class, 0 = C
    scale_kind scale;
    double bpm;
    groove_kind groove;
    bass_kind bass;
    comp_kind comp;
    part_sound bass_sound, comp_sound, lead_sound, pad_sound;
    std::vector<int> verse;   // chord roots as scale degrees 0..6, one per bar, 4 bars
    std::vector<int> chorus;  // likewise
    double swing;             // 0 straight .. 0.5 full shuffle on the off-beat eighths
    int lead_octave;          // octave of the melody's home note (5 = middle C's next octave)
    int sections;             // 2: verse and chorus, 3: verse, varied verse, chorus
    uint32_t seed;            // picks the melody; a piece is the same on every build
};

struct composed_piece {
    int divisions;                             // ticks per quarter note
    int end_tick;                              // loop length
    std::vector<std::vector<uint8_t>> tracks;  // track bodies, tempo map first
};

composed_piece compose(const piece_design& design);
