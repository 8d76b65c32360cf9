// Builds "music.dat": the game's 24 looping pieces, composed in code, in the driving rock, synth
// and funk of an arcade racer. Object 0 plays after a failed race and in the champion ending, 1 on
// the car selection, 2 after a qualifying race, 3..22 during tracks 1..20, 23 on the title.
// Only instruments that Debian's freepats set has are used, since patches.dat comes from there.
//
// Usage: make_music OUT.dat MIDI_DIR
//   MIDI_DIR gets each piece as a standard .mid file, which pat2dat reads to choose the patches.
#include <cstdio>
#include <string>
#include <vector>

#include "composer.h"
#include "datafile_writer.h"
#include "engine/data_index.h"
#include "midi_writer.h"

namespace {

// General MIDI programs (counted from 0) that freepats provides.
enum gm_program {
    // General MIDI program numbers counted from 0, as the gm_program comment says. Only programs
    // listed here appear in the piece table below, so every piece names an instrument that
    // freepats provides.
    RHODES = 4,
    DX_PIANO = 5,
    CLAVINET = 7,
    ORGAN = 16,
    CLEAN_GUITAR = 27,
    OVERDRIVE = 29,
    DISTORTION = 30,
    FINGER_BASS = 33,
    PICK_BASS = 34,
    FRETLESS_BASS = 35,
    SLAP_BASS = 36,
    SYNTH_BASS = 38,
    STRINGS = 48,
    TRUMPET = 56,
    BRASS = 61,
    ALTO_SAX = 65,
    TENOR_SAX = 66,
    FLUTE = 73,
    SQUARE_LEAD = 80,
    CHARANG = 84,
    HALO_PAD = 94,
    SWEEP_PAD = 95,
    STEEL_DRUMS = 114,
};

// Pitch classes.
enum { C = 0, CS = 1, D = 2, EB = 3, E = 4, F = 5, FS = 6, G = 7, AB = 8, A = 9, BB = 10, B = 11 };

// A default-constructed part_sound. Pieces without a fourth part pass it in the slot where the
// other pieces name a pad or strings.
const part_sound NONE{};

using sk = scale_kind;
using gk = groove_kind;
using bk = bass_kind;
using ck = comp_kind;

// clang-format off
const std::vector<piece_design>& pieces() {
    // A function-local static, built on the first call and returned by reference, so main's
    // several calls share one table. Entry order is object order in music.dat: entry i becomes
    // object i. The 24 entries are 3 front-end pieces, 20 tracks and 1 title, and main checks this
    // count against MUSIC_COUNT.
    static const std::vector<piece_design> list = {
        // 0: after a failed race and the champion ending: slow, wistful, still moving.
        {"checkered_blues", A, sk::minor, 92, gk::ballad, bk::sustained, ck::pad,
         {FRETLESS_BASS, 100, 64}, {RHODES, 80, 50}, {ALTO_SAX, 100, 70}, {HALO_PAD, 60, 80},
         {0, 5, 2, 6}, {3, 0, 4, 4}, 0.3, 5, 2, 101},
        // 1: car selection: a funky vamp to browse to.
        {"pick_your_ride", D, sk::dorian, 112, gk::funk, bk::funk, ck::clav,
         {SLAP_BASS, 105, 64}, {CLAVINET, 82, 40}, {SQUARE_LEAD, 80, 80}, NONE,
         {0, 3, 0, 3}, {6, 3, 4, 0}, 0.25, 5, 2, 102},
        // 2: qualified: bright brass in a major key.
        {"qualified", BB, sk::major, 132, gk::rock, bk::octaves, ck::stabs,
         {PICK_BASS, 100, 64}, {BRASS, 85, 44}, {TRUMPET, 100, 74}, {STRINGS, 62, 90},
         {0, 4, 5, 3}, {3, 4, 5, 4}, 0.0, 5, 2, 103},
        // 3..22: the tracks.
        {"green_flag", E, sk::minor, 144, gk::rock, bk::pump, ck::power,
         {PICK_BASS, 100, 64}, {DISTORTION, 80, 44}, {SQUARE_LEAD, 84, 80}, NONE,
         {0, 5, 6, 0}, {5, 6, 0, 0}, 0.0, 5, 3, 1},
        {"neon_boulevard", A, sk::minor, 128, gk::four_floor, bk::octaves, ck::arpeggio,
         {SYNTH_BASS, 100, 64}, {DX_PIANO, 70, 40}, {CHARANG, 78, 80}, {SWEEP_PAD, 58, 90},
         {0, 5, 2, 6}, {3, 4, 0, 0}, 0.0, 5, 3, 2},
        {"dust_devil", D, sk::mixolydian, 138, gk::rock, bk::pump, ck::power,
         {FINGER_BASS, 100, 64}, {OVERDRIVE, 80, 40}, {OVERDRIVE, 86, 84}, NONE,
         {0, 6, 3, 0}, {3, 3, 0, 6}, 0.55, 5, 3, 3},
        {"harbour_run", G, sk::major, 120, gk::funk, bk::funk, ck::clav,
         {FINGER_BASS, 104, 64}, {CLAVINET, 80, 44}, {ALTO_SAX, 100, 80}, NONE,
         {0, 3, 4, 3}, {5, 3, 0, 4}, 0.25, 5, 3, 4},
        {"red_line", FS, sk::minor, 160, gk::motorik, bk::sequence, ck::power,
         {SYNTH_BASS, 100, 64}, {DISTORTION, 76, 40}, {SQUARE_LEAD, 82, 84}, NONE,
         {0, 0, 5, 6}, {3, 5, 6, 6}, 0.0, 5, 3, 5},
        {"sun_valley", C, sk::major, 134, gk::rock, bk::octaves, ck::offbeat,
         {PICK_BASS, 100, 64}, {ORGAN, 72, 44}, {TRUMPET, 96, 80}, {STRINGS, 56, 90},
         {0, 5, 3, 4}, {3, 4, 0, 0}, 0.0, 5, 3, 6},
        {"midnight_circuit", C, sk::harmonic_minor, 118, gk::half_time, bk::arpeggio, ck::arpeggio,
         {SYNTH_BASS, 100, 64}, {DX_PIANO, 68, 44}, {CHARANG, 80, 80}, {SWEEP_PAD, 62, 90},
         {0, 5, 3, 4}, {5, 3, 0, 4}, 0.0, 5, 3, 7},
        {"desert_fury", E, sk::phrygian, 150, gk::gallop, bk::gallop, ck::power,
         {PICK_BASS, 100, 64}, {DISTORTION, 78, 40}, {OVERDRIVE, 86, 84}, NONE,
         {0, 1, 0, 6}, {5, 6, 0, 1}, 0.0, 5, 3, 8},
        {"glass_city", B, sk::dorian, 124, gk::breakbeat, bk::funk, ck::stabs,
         {SLAP_BASS, 104, 64}, {BRASS, 80, 44}, {SQUARE_LEAD, 80, 84}, {HALO_PAD, 56, 90},
         {0, 3, 0, 4}, {2, 3, 4, 0}, 0.15, 5, 3, 9},
        {"mud_pit", A, sk::mixolydian, 112, gk::rock, bk::arpeggio, ck::power,
         {FINGER_BASS, 104, 64}, {OVERDRIVE, 76, 40}, {TENOR_SAX, 100, 84}, NONE,
         {0, 3, 0, 6}, {3, 6, 0, 4}, 0.6, 5, 3, 10},
        {"turbo_tide", EB, sk::major, 140, gk::four_floor, bk::octaves, ck::offbeat,
         {SYNTH_BASS, 100, 64}, {DX_PIANO, 70, 44}, {TRUMPET, 94, 80}, {HALO_PAD, 58, 90},
         {0, 4, 5, 3}, {3, 0, 4, 5}, 0.0, 5, 3, 11},
        {"iron_bridge", D, sk::minor, 146, gk::rock, bk::pump, ck::power,
         {PICK_BASS, 100, 64}, {DISTORTION, 80, 40}, {CHARANG, 80, 84}, {STRINGS, 56, 90},
         {0, 6, 5, 4}, {0, 3, 6, 2}, 0.0, 5, 3, 12},
        {"snow_line", F, sk::major, 126, gk::motorik, bk::arpeggio, ck::arpeggio,
         {FINGER_BASS, 100, 64}, {CLEAN_GUITAR, 74, 44}, {FLUTE, 100, 80}, {HALO_PAD, 60, 90},
         {0, 2, 3, 4}, {5, 3, 0, 4}, 0.0, 5, 3, 13},
        {"backstreet_funk", E, sk::dorian, 108, gk::funk, bk::funk, ck::clav,
         {SLAP_BASS, 106, 64}, {CLAVINET, 80, 40}, {ALTO_SAX, 100, 84}, NONE,
         {0, 3, 0, 3}, {6, 3, 0, 4}, 0.3, 5, 3, 14},
        {"afterburner_alley", G, sk::minor, 168, gk::rock, bk::sequence, ck::power,
         {SYNTH_BASS, 100, 64}, {DISTORTION, 76, 40}, {SQUARE_LEAD, 84, 84}, {SWEEP_PAD, 56, 90},
         {0, 5, 6, 4}, {2, 6, 0, 0}, 0.0, 5, 3, 15},
        {"coastline_cruise", A, sk::major, 122, gk::four_floor, bk::octaves, ck::offbeat,
         {FINGER_BASS, 100, 64}, {CLEAN_GUITAR, 76, 44}, {STEEL_DRUMS, 100, 80}, {STRINGS, 54, 90},
         {0, 3, 4, 3}, {5, 4, 3, 4}, 0.0, 5, 3, 16},
        {"thunder_road", CS, sk::minor, 136, gk::half_time, bk::pump, ck::power,
         {PICK_BASS, 100, 64}, {OVERDRIVE, 80, 40}, {TENOR_SAX, 100, 84}, NONE,
         {0, 5, 6, 0}, {3, 0, 5, 6}, 0.0, 5, 3, 17},
        {"night_drive", F, sk::dorian, 116, gk::half_time, bk::sequence, ck::arpeggio,
         {SYNTH_BASS, 100, 64}, {DX_PIANO, 66, 44}, {SQUARE_LEAD, 80, 84}, {SWEEP_PAD, 62, 90},
         {0, 3, 6, 3}, {2, 3, 4, 4}, 0.0, 5, 3, 18},
        {"canyon_jump", BB, sk::mixolydian, 152, gk::gallop, bk::gallop, ck::stabs,
         {FINGER_BASS, 100, 64}, {BRASS, 82, 44}, {OVERDRIVE, 84, 84}, NONE,
         {0, 6, 3, 0}, {3, 6, 0, 4}, 0.0, 5, 3, 19},
        {"final_lap", E, sk::harmonic_minor, 174, gk::motorik, bk::sequence, ck::power,
         {SYNTH_BASS, 100, 64}, {DISTORTION, 78, 40}, {CHARANG, 80, 84}, {STRINGS, 56, 90},
         {0, 5, 3, 4}, {5, 6, 4, 4}, 0.0, 5, 3, 21},
        // 23: the title.
        {"zoomvale_anthem", D, sk::major, 140, gk::rock, bk::octaves, ck::stabs,
         {PICK_BASS, 100, 64}, {BRASS, 84, 44}, {CHARANG, 82, 80}, {STRINGS, 60, 90},
         {0, 4, 5, 3}, {3, 4, 0, 0}, 0.0, 5, 3, 23},
    };
    // Returned by const reference. Callers read the table in place and cannot change it.
    return list;
}
// clang-format on

}  // namespace

// Exit codes: 2 for a bad command line, 1 for any failure, 0 on success. The MIDI files are
// written as each piece is composed, but music.dat is written only after every piece succeeds.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.dat MIDI_DIR\n", argv[0]);
        return 2;
    }
    // Checked before composing anything, so a table of the wrong length never produces a music.dat
    // whose object numbers disagree with the game's index.
    if (pieces().size() != MUSIC_COUNT) {
        std::fprintf(stderr, "music.dat needs %d pieces, have %zu\n", MUSIC_COUNT, pieces().size());
        return 1;
    }
    // Collects every object in memory. Nothing reaches disk until out.write after the loop.
    dat_writer out;
    for (const piece_design& p : pieces()) {
        // Each piece is composed once. The same divisions and tracks feed both the datafile object
        // and the .mid file, so pat2dat sees exactly the notes the game plays.
        composed_piece c = compose(p);
        char name[64];
        // The index is taken from next_index before add_midi, zero-padded to three digits. For
        // example, index 5 with "dust_devil" gives "005_dust_devil". The same name is used for the
        // datafile object and the .mid file.
        std::snprintf(name, sizeof name, "%03d_%s", out.next_index(), p.name);
        out.add_midi(name, c.divisions, c.tracks);

        std::vector<uint8_t> smf = smf_file(c.divisions, c.tracks);
        // MIDI_DIR must already exist. Only the file is created here, and a missing directory
        // makes fopen fail.
        std::string path = std::string(argv[2]) + "/" + name + ".mid";
        FILE* f = std::fopen(path.c_str(), "wb");
        // A failed open or a short write ends the run with 1. Because out.write has not run yet,
        // no partial music.dat is left behind.
        if (!f || std::fwrite(smf.data(), 1, smf.size(), f) != smf.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(f);
        // divisions is ticks per beat, so end_tick / divisions counts the beats in one loop, and
        // 60 / bpm turns beats into seconds. For example, 7680 ticks at 480 divisions is 16 beats,
        // which at 120 bpm lasts 8.0 s.
        double seconds = c.end_tick / static_cast<double>(c.divisions) * 60.0 / p.bpm;
        std::printf("%s: %.0f bpm, %.1f s per loop\n", name, p.bpm, seconds);
    }
    // The datafile is written in one step at the end. A failure here still leaves the .mid files
    // already written to MIDI_DIR.
    if (!out.write(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
