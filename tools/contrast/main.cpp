// zv_contrast: prints how well the game's texts stand out, from the data files of a game folder:
// the HUD's colour 255 over every track tile, and the random text colours the front end's
// backdrop swallows (behind "Input your name!" and the continue screen's YES/NO).
//   zv_contrast GAME_DIR
#include <allegro.h>

#include <cstdio>
#include <string>

#include "contrast.h"
#include "engine/data_index.h"

namespace {

// What each tile shows (docs/tile_plan.md).
const char* const tile_names[TRACK_LAST_TILE + 1] = {"",
                                                     "asphalt",
                                                     "kerb |",
                                                     "kerb -",
                                                     "centre line |",
                                                     "centre line -",
                                                     "concrete",
                                                     "cobbles",
                                                     "dark asphalt",
                                                     "chequer",
                                                     "grass",
                                                     "dark grass",
                                                     "flowers",
                                                     "dirt",
                                                     "sand",
                                                     "rippled sand",
                                                     "mud",
                                                     "gravel",
                                                     "bushes",
                                                     "rocks",
                                                     "start box",
                                                     "ramp up",
                                                     "ramp right",
                                                     "ramp down",
                                                     "ramp left",
                                                     "arrow up",
                                                     "arrow right",
                                                     "arrow down",
                                                     "arrow left",
                                                     "chevrons up",
                                                     "chevrons right",
                                                     "chevrons down",
                                                     "chevrons left",
                                                     "oil",
                                                     "water",
                                                     "bumper wall",
                                                     "glue"};

// The path is dir + "/" + name; on failure it prints the path and returns null.
DATAFILE* load(const std::string& dir, const char* name) {
    DATAFILE* d = load_datafile((dir + "/" + name).c_str());
    if (!d) std::fprintf(stderr, "cannot load %s/%s\n", dir.c_str(), name);
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 for wrong usage, 1 for any failure to start or load.
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_contrast GAME_DIR\n");
        return 2;
    }
    // SYSTEM_NONE starts Allegro without a display or input, which is enough for loading
    // datafiles.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    // 8-bit depth with no colour conversion keeps the loaded bitmaps as palette indices, which the
    // figures look up.
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* track = load(argv[1], "track.dat");
    DATAFILE* big = load(argv[1], "bigpics.dat");
    if (!track || !big) return 1;

    // The %.0f prints READABLE_CONTRAST as 3.
    std::printf("Floor: contrast %.0f:1 (WCAG 2, large text and graphics)\n\n", READABLE_CONTRAST);
    std::printf(
        "HUD text (colour %d) over the tiles of track.dat: share of each tile's pixels "
        "below the floor, worst first\n",
        HUD_TEXT_COLOUR);
    float sum = 0;
    int touched = 0;
    // The figures arrive worst first; tile_names is indexed by tile number, not by position in the
    // list.
    for (const tile_figure& f : tile_figures(track, HUD_TEXT_COLOUR)) {
        std::printf("  %2d %-15s %5.1f%%\n", f.tile, tile_names[f.tile], 100 * f.share);
        sum += f.share;
        // A tile counts as touched if any of its pixels falls below the floor.
        if (f.share > 0) touched++;
    }
    // The tile range is inclusive at both ends.
    const int tiles = TRACK_LAST_TILE - TRACK_FIRST_TILE + 1;
    // A plain mean over the tiles, each tile weighing the same.
    std::printf("  all tiles: %.1f%% of their pixels; %d of %d tiles have pixels below\n\n",
                100 * sum / tiles, touched, tiles);

    // The backdrop is measured through bigpics.dat's own palette, not the track palette.
    const RGB* pal = static_cast<const RGB*>(big[BIG_PALETTE].dat);
    const std::vector<int> lost = swallowed_colours(
        static_cast<BITMAP*>(big[BIG_BACKGROUND_TILE].dat), pal, BACKDROP_TOLERANCE);
    std::printf(
        "Random text colours (rand() %% 255) on the front end's backdrop (bigpics.dat "
        "object %d),\nbehind \"Input your name!\" and the continue screen's YES/NO: "
        "below the floor on more than %.0f%% of it\n",
        BIG_BACKGROUND_TILE, 100 * BACKDROP_TOLERANCE);
    // Out of the 255 colours rand() % 255 can give: 51 swallowed would print as 20.0%.
    std::printf("  %zu of 255 (%.1f%%):", lost.size(), 100.0 * lost.size() / 255);
    for (int c : lost) std::printf(" %d", c);
    std::printf("\n");
    // Datafiles are unloaded in the reverse of their loading order.
    unload_datafile(big);
    unload_datafile(track);
    return 0;
}
// Allegro 4 needs this macro after main on some platforms.
END_OF_MAIN()
