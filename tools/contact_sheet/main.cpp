// zv_contact_sheet: renders every object of the five game data files into PNG pages, so the
// art and the sounds can be judged by eye, and the screens as the game itself draws them. A
// missing file is reported and skipped.
//   zv_contact_sheet GAME_DIR OUT_DIR
#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/data_index.h"
#include "sheet.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zv_contact_sheet GAME_DIR OUT_DIR\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    const std::string out = argv[2];
    // The screens load the data files by name, as the game does: work in the game folder.
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "no game folder %s\n", argv[1]);
        return 1;
    }
    const char* files[5] = {"bigpics.dat", "track.dat", "race.dat", "music.dat", "soundz.dat"};
    DATAFILE* loaded[5] = {};
    for (int f = 0; f < 5; f++) {
        loaded[f] = load_datafile(files[f]);
        if (!loaded[f]) std::printf("%s: missing or unreadable, skipped\n", files[f]);
    }
    RGB grey_pal[256];
    for (int k = 0; k < 256; k++)
        grey_pal[k].r = grey_pal[k].g = grey_pal[k].b = static_cast<unsigned char>(k / 4);
    for (int f = 0; f < 5; f++) {
        DATAFILE* d = loaded[f];
        if (!d) continue;
        // race.dat has no palette of its own: the race shows it in track.dat's.
        const RGB* pal = grey_pal;
        if (d[0].type == DAT_PALETTE)  // every file that has a palette keeps it first
            pal = static_cast<const RGB*>(d[0].dat);
        else if (f == 2 && loaded[1])
            pal = static_cast<const RGB*>(loaded[1][TRACK_PALETTE].dat);
        sheet sh;
        sh.out_dir = out;
        sh.file = std::string(files[f]).substr(0, std::string(files[f]).find('.'));
        show_objects(sh, d, f, loaded[1], pal);
    }
    bool all_loaded = true;
    for (int f = 0; f < 5; f++) {
        if (loaded[f]) unload_datafile(loaded[f]);
        all_loaded = all_loaded && loaded[f];
    }
    if (all_loaded) {
        sheet sh;
        sh.out_dir = out;
        sh.file = "screens";
        show_screens(sh);
        sh.flush();
        sheet vs;
        vs.out_dir = out;
        vs.file = "screens_versus";
        show_versus_screens(vs);
        vs.flush();
    }
    return 0;
}
END_OF_MAIN()
