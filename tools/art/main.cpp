// zv_art: writes the game's picture files, bigpics.dat, track.dat and race.dat, into the folder
// given on the command line. Everything is drawn here from code; run at build time.
#include <chrono>
#include <cstdio>
#include <string>

#include "art.h"
#include "datafile_writer.h"
#include "engine/data_index.h"

namespace {

// Builds the glyph ranges first and adds nothing to the writer if make_font fails; the false lets
// main stop with exit code 1 before any file is written.
bool add_font(dat_writer& w, const std::string& name, font_use use) {
    std::vector<dat_font_range> f;
    if (!make_font(use, f)) return false;
    w.add_font(name, f);
    return true;
}

void add_bitmap(dat_writer& w, const std::string& name, const pixmap& p) {
    w.add_bitmap8(name, p.w, p.h, p.p);
}

// The index is zero-padded to three digits before the label, so name_of(7, "TILE") gives
// "007_TILE"; the 64-byte buffer truncates anything longer.
std::string name_of(int index, const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%03d_%s", index, what);
    return buf;
}

}  // namespace

// Exit codes: 2 for a wrong argument count, 1 when a font cannot be built or a file cannot be
// written, 0 once all three files are written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_art OUTPUT_DIR\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::string dir = argv[1];
    // Static, so the palette keeps one address for the whole run; nearest_index's cache is keyed
    // by the palette pointer.
    static rgb pal[256];
    build_palette(pal);
    dat_rgb dpal[256];
    palette_to_dat(pal, dpal);

    dat_writer track;
    track.add_palette(name_of(TRACK_PALETTE, "PALETTE"), dpal);
    for (int t = TRACK_FIRST_TILE; t <= TRACK_LAST_TILE; t++)
        add_bitmap(track, name_of(t, "TILE"), draw_tile(t, pal));

    dat_writer race;
    for (int i = 0; i < RACE_COUNT; i++) {
        int type, steer, phase;
        // Indices that car_frame_of maps to a type, steering and phase become car frames; only the
        // remaining indices are checked against the two font slots, and the rest are sprites.
        if (car_frame_of(i, type, steer, phase)) {
            add_bitmap(race, name_of(i, "CAR"), draw_car(type, steer, phase, pal));
        } else if (i == RACE_HUD_FONT) {
            if (!add_font(race, name_of(i, "HUD_FONT"), FONT_HUD)) return 1;
        } else if (i == RACE_MESSAGE_FONT) {
            if (!add_font(race, name_of(i, "MESSAGE_FONT"), FONT_MESSAGE)) return 1;
        } else {
            add_bitmap(race, name_of(i, "SPRITE"), draw_race_sprite(i, pal));
        }
    }

    dat_writer big;
    for (int i = 0; i < BIG_COUNT; i++) {
        if (i == BIG_PALETTE)
            big.add_palette(name_of(i, "PALETTE"), dpal);
        else if (i == BIG_SMALL_FONT) {
            if (!add_font(big, name_of(i, "SMALL_FONT"), FONT_SMALL)) return 1;
        } else if (i == BIG_LARGE_FONT) {
            if (!add_font(big, name_of(i, "LARGE_FONT"), FONT_LARGE)) return 1;
        } else {
            add_bitmap(big, name_of(i, "PICTURE"), draw_big_picture(i, pal));
        }
    }

    // Nothing is written until all three sets are built; the || chain stops at the first failed
    // write, so the later files are not attempted.
    if (!track.write(dir + "/track.dat") || !race.write(dir + "/race.dat") ||
        !big.write(dir + "/bigpics.dat")) {
        std::fprintf(stderr, "zv_art: cannot write the data files in %s\n", dir.c_str());
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zv_art: wrote bigpics.dat, track.dat, race.dat in %.2f s\n", secs);
    return 0;
}
